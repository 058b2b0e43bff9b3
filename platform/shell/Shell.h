#pragma once
// Opening documents and starting programs.

#include "platform/base/Win32Types.h"

// Only its value matters: above 32 for success.
typedef struct HINSTANCE__* HINSTANCE;

// Launch results of 32 and below.
constexpr UINT SE_ERR_FNF = 2;
constexpr UINT SE_ERR_PNF = 3;
constexpr UINT SE_ERR_ACCESSDENIED = 5;
constexpr UINT SE_ERR_OOM = 8;
constexpr UINT ERROR_BAD_FORMAT = 11;
constexpr UINT ERROR_BAD_LENGTH = 24;
constexpr UINT SE_ERR_SHARE = 26;
constexpr UINT SE_ERR_ASSOCINCOMPLETE = 27;
constexpr UINT SE_ERR_DDETIMEOUT = 28;
constexpr UINT SE_ERR_DDEFAIL = 29;
constexpr UINT SE_ERR_DDEBUSY = 30;
constexpr UINT SE_ERR_NOASSOC = 31;
constexpr UINT SE_ERR_DLLNOTFOUND = 32;

// Opens file with the desktop's default handler: a URI by its scheme, an existing file by its
// type, and a host name beginning with "www." as an http address. Only the "open" verb (or
// none) is known; parameters and directory are not used. Returns a value above 32 when the
// handler was started, else SE_ERR_FNF when the target is none of these, SE_ERR_NOASSOC when
// nothing handles it, or the code for why the handler could not be started.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        int showCmd);

// Splits commandLine into arguments (see platform/shell/CommandLine.h) and starts the program named by
// the first one directly, found along PATH when it holds no slash; no shell is involved and the
// call does not wait for the program. Returns 33 when it started, 2 when the program does not
// exist, 3 when a folder of its path does not, 11 when it cannot be executed and 0 when the
// system lacks the resources.
UINT WinExec(LPCSTR commandLine, UINT showCmd);
