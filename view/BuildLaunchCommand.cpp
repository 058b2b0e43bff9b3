#include "view/BuildLaunchCommand.h"

#include <cstring>

#include "platform/CString.h"
#include "platform/Mbs.h"

namespace {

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

}  // namespace

BOOL BuildLaunchCommand(char* command, const char* target)
{
    const auto* text = reinterpret_cast<const unsigned char*>(command);
    const unsigned char* placeholder = _mbsstr(text, reinterpret_cast<const unsigned char*>("\"%1\""));
    if (placeholder == nullptr)
        placeholder = _mbsstr(text, reinterpret_cast<const unsigned char*>("%1"));
    CString line = placeholder != nullptr ? CString(command, static_cast<int>(placeholder - text))
                                          : CString(command);
    line += ' ';
    line += QuoteArgument(target);
    if (line.GetLength() >= kLaunchCommandSize)
        return FALSE;
    std::memcpy(command, static_cast<LPCSTR>(line), static_cast<size_t>(line.GetLength()) + 1);
    return TRUE;
}
