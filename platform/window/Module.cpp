#include "platform/window/Module.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Mbs.h"
#include "platform/resources/Resources.h"
#include "platform/window/IconHandle.h"
#include "platform/window/ModuleHandle.h"

namespace {

// The desktop has no Windows folder; programs are told this one.
const char kWindowsDirectory[] = "C:\\WINDOWS";
const char kHelpProgram[] = "\\winhlp32.exe";

HINSTANCE__ programModule;
HINSTANCE__ helpModule;

}  // namespace

HINSTANCE__::~HINSTANCE__() = default;

HINSTANCE AfxGetResourceHandle()
{
    return &programModule;
}

HINSTANCE HelpProgramModule()
{
    return &helpModule;
}

UINT GetWindowsDirectoryA(LPSTR buffer, UINT size)
{
    const UINT length = static_cast<UINT>(std::strlen(kWindowsDirectory));
    if (!buffer || size <= length)
        return length + 1;
    std::memcpy(buffer, kWindowsDirectory, length + 1);
    return length;
}

HMODULE LoadLibraryA(LPCSTR fileName)
{
    if (!fileName)
        return nullptr;
    const std::string helpProgram = std::string(kWindowsDirectory) + kHelpProgram;
    if (_mbsicmp(reinterpret_cast<const unsigned char*>(fileName),
                 reinterpret_cast<const unsigned char*>(helpProgram.c_str())) != 0)
        return nullptr;
    ++helpModule.references;
    return &helpModule;
}

BOOL FreeLibrary(HMODULE module)
{
    if (module != &helpModule || helpModule.references == 0)
        return FALSE;
    // A module's own cursors go with it; copies made of them stay.
    if (--helpModule.references == 0)
        helpModule.cursors.clear();
    return TRUE;
}

int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size)
{
    if (instance != &programModule || !buffer || size <= 0)
        return 0;
    const StringResource* string = FindStringResource(id);
    if (!string) {
        buffer[0] = '\0';
        return 0;
    }
    const int length = std::min(static_cast<int>(std::strlen(string->text)), size - 1);
    std::memcpy(buffer, string->text, static_cast<size_t>(length));
    buffer[length] = '\0';
    return length;
}
