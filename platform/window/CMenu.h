#pragma once
// MFC's menu wrapper: only appending items. It refers to its menu; the menu knows nothing of it.

#include "platform/window/SystemMenu.h"

class CMenu {
public:
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr)
    {
        return AppendMenuA(m_hMenu, flags, id, text);
    }

    HMENU m_hMenu = nullptr;
};
