#pragma once
// The registry, read only. Under HKEY_CLASSES_ROOT it holds what the desktop's MIME associations
// say about web pages: ".htm" has as default value the desktop entry id of the default
// application for text/html, and "<that id>\shell\open\command" has that entry's command line,
// its file and URL field codes turned into %1. No other key exists; none at all when that
// application is one that runs in a terminal (Terminal=true), as a command line would start it
// without one.

#include <cstdint>

#include "platform/base/Win32Types.h"

typedef struct HKEY__* HKEY;
typedef HKEY* PHKEY;
typedef LONG* PLONG;
typedef DWORD REGSAM;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u));

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;

// Opens subKey of root; key names compare without regard to case.
LONG RegOpenKeyExA(HKEY root, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
// Reads the default value of key (subKey null or empty: none of the keys has subkeys) as a
// zero-terminated string. *size is the buffer's size in bytes on entry and the value's, with its
// terminating zero, on return; a buffer too small gets nothing and ERROR_MORE_DATA.
LONG RegQueryValueA(HKEY key, LPCSTR subKey, LPSTR value, PLONG size);
LONG RegCloseKey(HKEY key);
