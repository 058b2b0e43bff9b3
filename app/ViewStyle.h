#pragma once

#include "platform/resources/WindowStyles.h"

// The style the main dialog creates its view with.
constexpr DWORD kViewStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;
static_assert(kViewStyle == 0x50800000);
