#include "platform/shell/NewInstance.h"

#include <glib.h>

#include <vector>

BOOL StartNewInstance(const std::string& fileName, const std::string& extraOption)
{
    char* self = g_file_read_link("/proc/self/exe", nullptr);
    if (!self)
        return FALSE;
    std::vector<char*> argv{self};
    if (!extraOption.empty())
        argv.push_back(const_cast<char*>(extraOption.c_str()));
    argv.push_back(const_cast<char*>("--"));
    argv.push_back(const_cast<char*>(fileName.c_str()));
    argv.push_back(nullptr);
    GError* error = nullptr;
    const gboolean started = g_spawn_async(nullptr, argv.data(), nullptr, GSpawnFlags(0), nullptr, nullptr,
                                           nullptr, &error);
    if (error)
        g_error_free(error);
    g_free(self);
    return started ? TRUE : FALSE;
}
