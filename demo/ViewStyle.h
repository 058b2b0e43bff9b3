#pragma once

#include "platform/resources/WindowStyles.h"

// The style the main dialog creates its view with; a tab stop after the dialog's buttons.
constexpr DWORD kViewStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP;
static_assert(kViewStyle == 0x50810000);
