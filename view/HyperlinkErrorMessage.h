#pragma once
// What the user is told when a link could not be opened.

#include "platform/base/CString.h"

// The framed message for a launch result of 32 or below.
CString HyperlinkErrorMessage(UINT code);
