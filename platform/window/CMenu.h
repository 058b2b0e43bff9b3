#pragma once
// MFC's menu wrapper: only appending items.

#include "platform/window/SystemMenu.h"

class CMenu {
public:
    // The CMenu that stands for the menu; it lives as long as the menu.
    static CMenu* FromHandle(HMENU menu);

    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr);

    HMENU m_hMenu = nullptr;
};
