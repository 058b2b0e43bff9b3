#include "platform/shell/ExecToCommandLine.h"

#include <glib.h>

#include "platform/shell/CommandLine.h"

namespace {

// The argument with its field codes replaced; false when nothing is left of it.
bool ExpandFieldCodes(const std::string& argument, std::string& expanded)
{
    expanded.clear();
    bool dropped = false;
    for (size_t pos = 0; pos < argument.size(); ++pos) {
        if (argument[pos] != '%') {
            expanded += argument[pos];
            continue;
        }
        const char code = ++pos < argument.size() ? argument[pos] : '\0';
        if (code == '%') {
            expanded += '%';
        } else if (code == 'f' || code == 'F' || code == 'u' || code == 'U') {
            expanded += "%1";
        } else {
            dropped = true;
        }
    }
    return !(dropped && expanded.empty());
}

}  // namespace

std::string ExecToCommandLine(const std::string& exec)
{
    int count = 0;
    char** argv = nullptr;
    if (!g_shell_parse_argv(exec.c_str(), &count, &argv, nullptr))
        return std::string();
    std::string commandLine;
    std::string expanded;
    for (int i = 0; i < count; ++i) {
        if (!ExpandFieldCodes(argv[i], expanded))
            continue;
        if (!commandLine.empty())
            commandLine += ' ';
        commandLine += QuoteCommandArgument(expanded);
    }
    g_strfreev(argv);
    return commandLine;
}
