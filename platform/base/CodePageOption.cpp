#include "platform/base/CodePageOption.h"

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
