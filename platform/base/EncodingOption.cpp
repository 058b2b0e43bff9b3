#include "platform/base/EncodingOption.h"

bool ParseEncodingChoice(const std::string& name, EncodingChoice& choice)
{
    if (name == "windows-1252")
        choice = EncodingChoice::Windows1252;
    else if (name == "utf-8")
        choice = EncodingChoice::Utf8;
    else if (name == "auto")
        choice = EncodingChoice::Auto;
    else
        return false;
    return true;
}
