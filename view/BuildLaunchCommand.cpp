#include "view/BuildLaunchCommand.h"

#include <cstring>

#include "platform/base/CString.h"
#include "platform/base/Mbs.h"

namespace {

bool StartsPlainly(char first)
{
    return (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') ||
           (first >= '0' && first <= '9') || first == '/' || first == '.' || first == '\\';
}

// Written so that the command-line split gives the argument back unchanged: inside the quotes,
// backslashes before a quote or the closing quote are doubled and the quote escaped.
CString QuoteArgument(const char* argument)
{
    if (*argument != '\0' && std::strpbrk(argument, " \t\n\v\"") == nullptr)
        return CString(argument);
    CString quoted('"');
    for (const char* p = argument;; ++p) {
        int backslashes = 0;
        while (*p == '\\') {
            ++backslashes;
            ++p;
        }
        if (*p == '\0') {
            quoted += CString('\\', 2 * backslashes);
            break;
        }
        quoted += CString('\\', *p == '"' ? 2 * backslashes + 1 : backslashes);
        quoted += *p;
    }
    quoted += '"';
    return quoted;
}

// Read by the splitting rules, the template's part ends inside quotes: the blank and the target
// after it would then join one of its arguments.
bool EndsInsideQuotes(const CString& command)
{
    bool quoted = false;
    const int length = command.GetLength();
    for (int i = 0; i < length;) {
        if (command[i] == '\\') {
            int backslashes = 0;
            for (; i < length && command[i] == '\\'; ++i)
                ++backslashes;
            if (i < length && command[i] == '"' && backslashes % 2 == 1)
                ++i;  // an escaped, literal quote
        } else if (command[i] == '"') {
            if (quoted && i + 1 < length && command[i + 1] == '"') {
                i += 2;  // two quotes inside quotes stand for one literal quote
            } else {
                quoted = !quoted;
                ++i;
            }
        } else {
            ++i;
        }
    }
    return quoted;
}

}  // namespace

CString MakeTargetArgument(const char* target)
{
    // An empty target is no option; a program gets it as an empty argument.
    if (*target == '\0' || StartsPlainly(*target))
        return CString(target);
    return CString("./") + target;
}

UINT BuildLaunchCommand(char* command, const char* target)
{
    const auto* text = reinterpret_cast<const unsigned char*>(command);
    const unsigned char* placeholder = _mbsstr(text, reinterpret_cast<const unsigned char*>("\"%1\""));
    if (placeholder == nullptr)
        placeholder = _mbsstr(text, reinterpret_cast<const unsigned char*>("%1"));
    CString line = placeholder != nullptr ? CString(command, static_cast<int>(placeholder - text))
                                          : CString(command);
    if (EndsInsideQuotes(line))
        return SE_ERR_ASSOCINCOMPLETE;
    line += ' ';
    line += QuoteArgument(MakeTargetArgument(target));
    if (line.GetLength() >= kLaunchCommandSize)
        return ERROR_BAD_LENGTH;
    std::memcpy(command, static_cast<LPCSTR>(line), static_cast<size_t>(line.GetLength()) + 1);
    return 0;
}
