#include "platform/shell/BrowserTarget.h"

#include <sys/stat.h>

#include <gio/gio.h>

#include "platform/shell/DesktopHandlers.h"

namespace {

// Types that run or start something when opened, whatever a browser says it takes.
const char* const kRunnableTypes[] = {"application/x-executable", "application/x-shellscript",
                                      "application/x-desktop", "application/x-sharedlib"};

bool IsRunnable(const char* type)
{
    for (const char* runnable : kRunnableTypes) {
        if (g_content_type_is_a(type, runnable))
            return true;
    }
    return false;
}

bool BrowserTakesType(const char* type)
{
    GAppInfo* browser = HandlerForType("text/html");
    if (browser == nullptr)
        return false;
    bool takes = false;
    if (const char** supported = g_app_info_get_supported_types(browser)) {
        for (; *supported != nullptr && !takes; ++supported)
            takes = g_content_type_is_a(type, *supported);
    }
    g_object_unref(browser);
    return takes;
}

bool IsBrowserDocument(GFile* file)
{
    char* path = g_file_get_path(file);
    struct stat status {};
    const bool plain = path != nullptr && stat(path, &status) == 0 && S_ISREG(status.st_mode) &&
                       (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0;
    g_free(path);
    if (!plain)
        return false;
    GFileInfo* info =
        g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    if (info == nullptr)
        return false;
    const char* type = g_file_info_get_content_type(info);
    const bool document = type != nullptr && !IsRunnable(type) && BrowserTakesType(type);
    g_object_unref(info);
    return document;
}

}  // namespace

bool IsWebHostName(const std::string& target)
{
    if (target.size() <= 4 || g_ascii_strncasecmp(target.c_str(), "www.", 4) != 0)
        return false;
    for (char ch : target) {
        if (static_cast<unsigned char>(ch) <= ' ' || ch == 0x7F)
            return false;
    }
    return true;
}

bool IsBrowserTarget(const std::string& target)
{
    if (char* scheme = g_uri_parse_scheme(target.c_str())) {
        const bool web = g_ascii_strcasecmp(scheme, "http") == 0 || g_ascii_strcasecmp(scheme, "https") == 0 ||
                         g_ascii_strcasecmp(scheme, "ftp") == 0;
        const bool local = g_ascii_strcasecmp(scheme, "file") == 0;
        g_free(scheme);
        if (web || !local)
            return web;
        GFile* file = g_file_new_for_uri(target.c_str());
        const bool document = IsBrowserDocument(file);
        g_object_unref(file);
        return document;
    }
    if (IsWebHostName(target))
        return true;
    if (target.empty())
        return false;
    GFile* file = g_file_new_for_path(target.c_str());
    const bool document = IsBrowserDocument(file);
    g_object_unref(file);
    return document;
}
