#pragma once
// Modules and the resources inside them.

#include <cstdint>

#include "platform/base/Win32Types.h"

typedef struct HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;

constexpr int MAX_PATH = 260;

// A resource named by number.
inline LPCSTR MAKEINTRESOURCEA(WORD id)
{
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name)
{
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}

// The program's own module.
HINSTANCE AfxGetResourceHandle();

// The folder of the system's programs; returns the length written, 0 when size is too small.
UINT GetWindowsDirectoryA(LPSTR buffer, UINT size);
// Only the system's help program can be loaded, for its cursors; every other module fails.
HMODULE LoadLibraryA(LPCSTR fileName);
BOOL FreeLibrary(HMODULE module);
// Copies string id of the module into buffer, cut to size - 1 bytes; returns the length copied,
// 0 when there is no such string.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size);
