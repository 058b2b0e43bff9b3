#include "platform/window/ToolTip.h"

#include "platform/base/TextEncoding.h"
#include "platform/window/WindowHandle.h"

BOOL SetClientToolTip(HWND hWnd, const char* utf8)
{
    if (!hWnd || !hWnd->client)
        return FALSE;
    if (!utf8 || !*utf8) {
        gtk_widget_set_has_tooltip(hWnd->client, FALSE);
        return TRUE;
    }
    gtk_widget_set_tooltip_text(hWnd->client, ValidUtf8(utf8).c_str());
    return TRUE;
}
