#include "platform/shell/SavedSettings.h"

#include <glib.h>

#include <string>

namespace {

std::string SettingsPath()
{
    char* path = g_build_filename(g_get_user_config_dir(), "orvanto2", "settings.ini", nullptr);
    std::string copy = path;
    g_free(path);
    return copy;
}

GKeyFile* LoadSettings()
{
    GKeyFile* file = g_key_file_new();
    g_key_file_load_from_file(file, SettingsPath().c_str(), G_KEY_FILE_KEEP_COMMENTS, nullptr);
    return file;
}

// A size no screen has is a broken file's.
constexpr int kLargestSide = 100000;

}  // namespace

bool ReadSavedSize(const char* name, SIZE& size)
{
    GKeyFile* file = LoadSettings();
    GError* error = nullptr;
    const int width = g_key_file_get_integer(file, name, "width", &error);
    if (!error) {
        const int height = g_key_file_get_integer(file, name, "height", &error);
        if (!error && width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide) {
            size = SIZE{width, height};
            g_key_file_free(file);
            return true;
        }
    }
    if (error)
        g_error_free(error);
    g_key_file_free(file);
    return false;
}

bool SaveSize(const char* name, SIZE size)
{
    const std::string path = SettingsPath();
    char* folder = g_path_get_dirname(path.c_str());
    g_mkdir_with_parents(folder, 0700);
    g_free(folder);
    GKeyFile* file = LoadSettings();
    g_key_file_set_integer(file, name, "width", static_cast<int>(size.cx));
    g_key_file_set_integer(file, name, "height", static_cast<int>(size.cy));
    const gboolean saved = g_key_file_save_to_file(file, path.c_str(), nullptr);
    g_key_file_free(file);
    return saved != FALSE;
}
