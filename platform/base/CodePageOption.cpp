#include "platform/base/CodePageOption.h"

#include <cstring>

#include "platform/base/AnsiCodePage.h"

bool ParseCodePageChoice(const std::string& name, CodePageChoice& choice)
{
    if (name == "windows-1252")
        choice = CodePageChoice::Windows1252;
    else if (name == "utf-8")
        choice = CodePageChoice::Utf8;
    else if (name == "auto")
        choice = CodePageChoice::Auto;
    else
        return false;
    return true;
}

bool ApplyCodePageOption(int argc, const char* const* args, std::string& error)
{
    for (int i = 0; i < argc; ++i) {
        std::string value;
        if (std::strncmp(args[i], "--encoding=", 11) == 0) {
            value = args[i] + 11;
        } else if (std::strcmp(args[i], "--encoding") == 0) {
            if (i + 1 == argc) {
                error = "--encoding needs a value";
                return false;
            }
            value = args[i + 1];
        } else {
            continue;
        }
        CodePageChoice choice = CodePageChoice::Auto;
        if (!ParseCodePageChoice(value, choice)) {
            error = "--encoding takes windows-1252, utf-8 or auto, not '" + value + "'";
            return false;
        }
        SetAnsiCodePage(choice == CodePageChoice::Utf8 ? CP_UTF8 : CP_1252);
        return true;
    }
    return true;
}
