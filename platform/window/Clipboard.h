#pragma once
// The desktop's clipboard, for text.

#include "platform/base/Win32Types.h"

// Puts UTF-8 text on the clipboard (the one Ctrl+V pastes from).
BOOL SetClipboardText(const char* utf8);
