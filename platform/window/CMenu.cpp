#include "platform/window/CMenu.h"

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCSTR text)
{
    return AppendMenuA(m_hMenu, flags, id, text);
}
