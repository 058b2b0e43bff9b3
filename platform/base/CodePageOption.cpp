#include "platform/base/CodePageOption.h"

#include <cstring>

#include "platform/base/AnsiCodePage.h"

bool ApplyCodePageOption(int argc, const char* const* args, std::string& error)
{
    for (int i = 0; i < argc; ++i) {
        const char* value = nullptr;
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
        if (std::strcmp(value, "utf-8") == 0) {
            SetAnsiCodePage(CP_UTF8);
        } else if (std::strcmp(value, "windows-1252") == 0 || std::strcmp(value, "auto") == 0) {
            SetAnsiCodePage(CP_1252);
        } else {
            error = std::string("--encoding takes windows-1252, utf-8 or auto, not '") + value + "'";
            return false;
        }
        return true;
    }
    return true;
}
