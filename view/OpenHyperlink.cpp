#include <cstdint>
#include <cstring>
#include <string>

#include "platform/base/TextEncoding.h"
#include "platform/shell/Registry.h"
#include "platform/shell/Shell.h"
#include "view/BuildLaunchCommand.h"
#include "view/COrvantoView.h"

UINT COrvantoView::OpenHyperlink(const char* documentTarget, int showCmd)
{
    // The shell, the desktop's handlers and their command lines take UTF-8.
    const std::string utf8Target = ToUtf8(layout.encoding, documentTarget);
    const char* target = utf8Target.c_str();
    const auto code = static_cast<UINT>(
        reinterpret_cast<std::uintptr_t>(ShellExecuteA(nullptr, "open", target, nullptr, nullptr, showCmd)));
    if (code > 32)
        return code;
    // Holds in turn the file type's name, the key of its open command and the command line.
    char command[kLaunchCommandSize];
    if (GetRegistryDefault(HKEY_CLASSES_ROOT, ".htm", command) != ERROR_SUCCESS)
        return code;
    std::strcat(command, "\\shell\\open\\command");  // a value holds at most 259 characters
    if (GetRegistryDefault(HKEY_CLASSES_ROOT, command, command) != ERROR_SUCCESS)
        return code;
    if (const UINT refused = BuildLaunchCommand(command, target))
        return refused;
    return WinExec(command, static_cast<UINT>(showCmd));
}
