#include "platform/shell/CommandLine.h"

#include <glib.h>


namespace {

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

size_t CountBackslashes(const std::string& text, size_t pos)
{
    size_t count = 0;
    while (pos + count < text.size() && text[pos + count] == '\\')
        ++count;
    return count;
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine)
{
    std::vector<std::string> arguments;
    const size_t size = commandLine.size();
    size_t pos = 0;
    for (;;) {
        while (pos < size && IsBlank(commandLine[pos]))
            ++pos;
        if (pos == size)
            return arguments;
        std::string argument;
        bool quoted = false;
        while (pos < size && (quoted || !IsBlank(commandLine[pos]))) {
            const char ch = commandLine[pos];
            if (ch == '\\') {
                const size_t count = CountBackslashes(commandLine, pos);
                pos += count;
                if (pos < size && commandLine[pos] == '"') {
                    argument.append(count / 2, '\\');
                    if (count % 2 == 1) {
                        argument += '"';
                        ++pos;
                    }
                } else {
                    argument.append(count, '\\');
                }
            } else if (ch == '"') {
                if (quoted && pos + 1 < size && commandLine[pos + 1] == '"') {
                    argument += '"';
                    pos += 2;
                } else {
                    quoted = !quoted;
                    ++pos;
                }
            } else {
                argument += ch;
                ++pos;
            }
        }
        arguments.push_back(argument);
    }
}

std::string QuoteCommandArgument(const std::string& argument)
{
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos)
        return argument;
    std::string quoted = "\"";
    for (size_t pos = 0;;) {
        const size_t count = CountBackslashes(argument, pos);
        pos += count;
        if (pos == argument.size()) {
            // Doubled so that the closing quote still closes.
            quoted.append(2 * count, '\\');
            break;
        }
        if (argument[pos] == '"') {
            quoted.append(2 * count + 1, '\\');
        } else {
            quoted.append(count, '\\');
        }
        quoted += argument[pos++];
    }
    return quoted + '"';
}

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
