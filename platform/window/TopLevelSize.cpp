#include "platform/window/TopLevelSize.h"

#include "platform/window/WindowHandle.h"

namespace {

GtkWindow* WindowOf(HWND hWnd)
{
    return hWnd && !hWnd->parent && hWnd->widget && GTK_IS_WINDOW(hWnd->widget) ? GTK_WINDOW(hWnd->widget) : nullptr;
}

}  // namespace

BOOL GetTopLevelSize(HWND hWnd, SIZE& size)
{
    GtkWindow* window = WindowOf(hWnd);
    if (!window)
        return FALSE;
    int width = 0;
    int height = 0;
    gtk_window_get_size(window, &width, &height);
    size = SIZE{width, height};
    return TRUE;
}

BOOL SetTopLevelSize(HWND hWnd, SIZE size)
{
    GtkWindow* window = WindowOf(hWnd);
    if (!window || size.cx <= 0 || size.cy <= 0)
        return FALSE;
    gtk_window_resize(window, static_cast<int>(size.cx), static_cast<int>(size.cy));
    return TRUE;
}
