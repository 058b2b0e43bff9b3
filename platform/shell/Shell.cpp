#include "platform/shell/Shell.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <gio/gio.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/base/Mbs.h"
#include "platform/base/TextEncoding.h"
#include "platform/shell/BrowserTarget.h"
#include "platform/shell/CommandLine.h"
#include "platform/shell/DesktopHandlers.h"

namespace {

// What ShellExecuteA returns for success; any value above 32 would do.
constexpr UINT kOpened = 42;

HINSTANCE AsInstance(UINT code)
{
    return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(code));
}

UINT CodeForLaunchError(const GError* error)
{
    if (error != nullptr && error->domain == G_SPAWN_ERROR) {
        switch (error->code) {
        case G_SPAWN_ERROR_NOENT:
            return SE_ERR_FNF;
        case G_SPAWN_ERROR_NOTDIR:
            return SE_ERR_PNF;
        case G_SPAWN_ERROR_ACCES:
        case G_SPAWN_ERROR_PERM:
            return SE_ERR_ACCESSDENIED;
        case G_SPAWN_ERROR_NOMEM:
            return SE_ERR_OOM;
        default:
            break;
        }
    }
    // A handler is registered but its entry does not give a program that runs.
    return SE_ERR_ASSOCINCOMPLETE;
}

UINT Launch(GAppInfo* app, GList* files, GList* uris)
{
    if (app == nullptr)
        return SE_ERR_NOASSOC;
    GError* error = nullptr;
    const gboolean launched = files != nullptr ? g_app_info_launch(app, files, nullptr, &error)
                                               : g_app_info_launch_uris(app, uris, nullptr, &error);
    const UINT code = launched ? kOpened : CodeForLaunchError(error);
    g_clear_error(&error);
    g_object_unref(app);
    return code;
}

UINT OpenFile(GFile* file)
{
    GFileInfo* info =
        g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    if (info == nullptr)
        return SE_ERR_FNF;
    const char* type = g_file_info_get_content_type(info);
    GAppInfo* app = type != nullptr ? HandlerForType(type) : nullptr;
    g_object_unref(info);
    GList files = {file, nullptr, nullptr};
    return Launch(app, &files, nullptr);
}

UINT OpenUri(const std::string& uri, const char* scheme)
{
    if (g_ascii_strcasecmp(scheme, "file") == 0) {
        GFile* file = g_file_new_for_uri(uri.c_str());
        const UINT code = OpenFile(file);
        g_object_unref(file);
        return code;
    }
    GList uris = {const_cast<char*>(uri.c_str()), nullptr, nullptr};
    return Launch(HandlerForScheme(scheme), nullptr, &uris);
}

UINT Open(const std::string& target)
{
    if (char* scheme = g_uri_parse_scheme(target.c_str())) {
        const UINT code = OpenUri(target, scheme);
        g_free(scheme);
        return code;
    }
    if (!target.empty() && g_file_test(target.c_str(), G_FILE_TEST_EXISTS)) {
        GFile* file = g_file_new_for_path(target.c_str());
        const UINT code = OpenFile(file);
        g_object_unref(file);
        return code;
    }
    if (IsWebHostName(target))
        return OpenUri("http://" + target, "http");
    return SE_ERR_FNF;
}

}  // namespace

HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        int showCmd)
{
    (void)owner;
    (void)parameters;
    (void)directory;
    (void)showCmd;
    if (verb != nullptr && _mbsicmp(reinterpret_cast<const unsigned char*>(verb),
                                    reinterpret_cast<const unsigned char*>("open")) != 0)
        return AsInstance(SE_ERR_NOASSOC);
    if (file == nullptr)
        return AsInstance(SE_ERR_FNF);
    return AsInstance(Open(ValidUtf8(file)));
}

extern char** environ;

namespace {

constexpr UINT kStarted = 33;

UINT CodeForSpawnError(int error)
{
    switch (error) {
    case ENOENT:
        return SE_ERR_FNF;
    case ENOTDIR:
        return SE_ERR_PNF;
    case ENOMEM:
    case EAGAIN:
        return 0;
    default:
        return ERROR_BAD_FORMAT;
    }
}

// Collects the program's exit status whenever it ends, so that it leaves no zombie, without
// holding up the caller.
void ReapLater(pid_t pid)
{
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // Without a thread the child stays a zombie until we exit; it was started all the same.
    }
}

}  // namespace

UINT WinExec(LPCSTR commandLine, UINT showCmd)
{
    (void)showCmd;  // the desktop decides how a new window appears
    std::vector<std::string> arguments = SplitCommandLine(commandLine != nullptr ? commandLine : "");
    if (arguments.empty() || arguments[0].empty())
        return SE_ERR_FNF;
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argument = ValidUtf8(argument);
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0)
        return CodeForSpawnError(error);
    ReapLater(pid);
    return kStarted;
}
