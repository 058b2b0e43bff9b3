#pragma once
// The desktop's file chooser, for the documents the viewer reads.

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

// Asks for a markup or HTML file to open, over owner's window, starting in the folder of
// fileName when it names a file; TRUE with the chosen file's name in fileName.
BOOL ChooseFileToOpen(HWND owner, CString& fileName);
