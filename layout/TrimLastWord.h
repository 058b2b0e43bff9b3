#pragma once

#include "platform/base/CString.h"

// Removes from the end of text one non-letter, or else the whole last word of ASCII letters.
void TrimLastWord(CString& text);
