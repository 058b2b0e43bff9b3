#pragma once
// The commands of the view's context menu, sent to the view itself, and what it tells its owner.

#include "platform/base/Win32Types.h"

constexpr UINT ID_OPEN_LINK = 0x8101;
constexpr UINT ID_OPEN_LINK_IN_NEW_WINDOW = 0x8102;
constexpr UINT ID_COPY_LINK_ADDRESS = 0x8103;
constexpr UINT ID_COPY = 0x8104;
// Sent by the view to its owner after the wheel zoomed it.
constexpr UINT ID_VIEW_ZOOMED = 0x8105;
