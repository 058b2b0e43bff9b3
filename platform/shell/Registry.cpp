#include "platform/shell/Registry.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <cstring>
#include <string>

#include "platform/base/TextEncoding.h"
#include "platform/base/Mbs.h"
#include "platform/shell/CommandLine.h"
#include "platform/shell/DesktopHandlers.h"

// An open key: its default value, read when it was opened.
struct HKEY__ {
    std::string value;
};

namespace {

const char kFileType[] = ".htm";
const char kOpenCommand[] = "\\shell\\open\\command";

bool SameKeyName(const std::string& a, const std::string& b)
{
    return _mbsicmp(reinterpret_cast<const unsigned char*>(a.c_str()),
                    reinterpret_cast<const unsigned char*>(b.c_str())) == 0;
}

// Started from a command line, such an entry would run with no terminal to show it.
bool NeedsTerminal(GAppInfo* app)
{
    return G_IS_DESKTOP_APP_INFO(app) && g_desktop_app_info_get_boolean(G_DESKTOP_APP_INFO(app), "Terminal");
}

// The desktop entry id of the default application for web pages, or empty; empty too when that
// application needs a terminal.
std::string DefaultPageHandler()
{
    GAppInfo* app = HandlerForType("text/html");
    if (app == nullptr)
        return std::string();
    const char* id = g_app_info_get_id(app);
    std::string result = id != nullptr && !NeedsTerminal(app) ? id : "";
    g_object_unref(app);
    return result;
}

std::string OpenCommandOf(const std::string& id)
{
    GDesktopAppInfo* app = g_desktop_app_info_new(id.c_str());
    if (app == nullptr)
        return std::string();
    char* exec = g_desktop_app_info_get_string(app, "Exec");
    std::string command = exec != nullptr ? ExecToCommandLine(exec) : std::string();
    g_free(exec);
    g_object_unref(app);
    return command;
}

// The default value of the key, in UTF-8; false when there is no such key.
bool LookUpKey(const std::string& name, std::string& value)
{
    const std::string handler = DefaultPageHandler();
    if (handler.empty())
        return false;
    if (SameKeyName(name, kFileType)) {
        value = handler;
        return true;
    }
    const size_t suffix = std::strlen(kOpenCommand);
    if (name.size() <= suffix || !SameKeyName(name.substr(name.size() - suffix), kOpenCommand) ||
        name.compare(0, name.size() - suffix, handler) != 0)
        return false;
    value = OpenCommandOf(handler);
    return !value.empty();
}

}  // namespace

LONG RegOpenKeyExA(HKEY root, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result)
{
    (void)options;
    (void)access;  // every key is read only
    if (root != HKEY_CLASSES_ROOT)
        return ERROR_INVALID_HANDLE;
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::string value;
    if (subKey == nullptr || !LookUpKey(ValidUtf8(subKey), value))
        return ERROR_FILE_NOT_FOUND;
    *result = new HKEY__{value};
    return ERROR_SUCCESS;
}

LONG RegQueryValueA(HKEY key, LPCSTR subKey, LPSTR value, PLONG size)
{
    if (key == nullptr || key == HKEY_CLASSES_ROOT)
        return ERROR_INVALID_HANDLE;
    if (subKey != nullptr && *subKey != '\0')
        return ERROR_FILE_NOT_FOUND;
    if (size == nullptr)
        return value == nullptr ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
    const auto needed = static_cast<LONG>(key->value.size() + 1);
    if (value != nullptr) {
        if (*size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        std::memcpy(value, key->value.c_str(), key->value.size() + 1);
    }
    *size = needed;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    if (key == nullptr || key == HKEY_CLASSES_ROOT)
        return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}
