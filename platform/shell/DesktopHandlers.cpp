#include "platform/shell/DesktopHandlers.h"

#include <climits>
#include <cstdlib>
#include <string>

namespace {

// The entry the program is installed with.
const char kOwnEntry[] = "org.orvanto.Orvanto2.desktop";

std::string RealPath(const char* path)
{
    char resolved[PATH_MAX];
    return path != nullptr && realpath(path, resolved) != nullptr ? std::string(resolved) : std::string();
}

bool RunsThisExecutable(GAppInfo* app)
{
    const char* executable = g_app_info_get_executable(app);
    if (executable == nullptr || *executable == '\0')
        return false;
    char* found = g_find_program_in_path(executable);
    const std::string program = RealPath(found);
    g_free(found);
    static const std::string self = RealPath("/proc/self/exe");
    return !program.empty() && program == self;
}

}  // namespace

bool IsThisProgram(GAppInfo* app)
{
    const char* id = g_app_info_get_id(app);
    return (id != nullptr && g_strcmp0(id, kOwnEntry) == 0) || RunsThisExecutable(app);
}

GAppInfo* HandlerForType(const char* contentType)
{
    GAppInfo* app = g_app_info_get_default_for_type(contentType, FALSE);
    if (app == nullptr || !IsThisProgram(app))
        return app;
    g_object_unref(app);
    app = nullptr;
    GList* candidates = g_app_info_get_all_for_type(contentType);
    for (GList* each = candidates; each != nullptr && app == nullptr; each = each->next) {
        auto* candidate = static_cast<GAppInfo*>(each->data);
        if (!IsThisProgram(candidate))
            app = G_APP_INFO(g_object_ref(candidate));
    }
    g_list_free_full(candidates, g_object_unref);
    return app;
}

GAppInfo* HandlerForScheme(const char* scheme)
{
    char* type = g_strconcat("x-scheme-handler/", scheme, nullptr);
    GAppInfo* app = HandlerForType(type);
    g_free(type);
    return app;
}
