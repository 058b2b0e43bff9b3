#pragma once
// The desktop's file chooser, for the documents the viewer reads.

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

// Asks for a markup or HTML file to open, over owner's window; TRUE with its name when one was
// chosen.
BOOL ChooseFileToOpen(HWND owner, CString& fileName);
