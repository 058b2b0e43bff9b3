#include "platform/window/WindowFrame.h"

#include <algorithm>
#include <string>

#include "platform/base/TextEncoding.h"
#include "platform/window/Window.h"
#include "platform/window/WindowHandle.h"

namespace {

void SendSize(HWND hWnd, LONG width, LONG height)
{
    hWnd->lastSize = SIZE{width, height};
    hWnd->rect.right = hWnd->rect.left + width;
    hWnd->rect.bottom = hWnd->rect.top + height;
    SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height)));
}

// The first WM_SIZE tells the size the window is shown at, which the theme may have made a
// little larger than asked.
void ClientAllocated(GtkWidget* /*client*/, GdkRectangle* allocation, gpointer data) noexcept
{
    auto hWnd = static_cast<HWND>(data);
    if (hWnd->lastSize.cx < 0)
        SendSize(hWnd, allocation->width, allocation->height);
}

// The smallest size GTK would give the widget now.
SIZE MinimumSize(GtkWidget* widget)
{
    int width = 0;
    int height = 0;
    gtk_widget_get_preferred_width(widget, &width, nullptr);
    gtk_widget_get_preferred_height(widget, &height, nullptr);
    return SIZE{width, height};
}

// The window's new size less what surrounds its client area (title bar, frame, a bar above the
// client) gives the new client size. WM_SIZE goes out before GTK lays the window out again, so
// the children the handler shrinks no longer hold the window at its old size. What surrounds the
// client comes from the sizes asked for, which agree with each other at any time: the last
// allocations do not while a bar slides in or after the window was made smaller than its
// content, and a client size taken from them feeds back into a window that grows each time.
gboolean WindowConfigured(GtkWidget* window, GdkEventConfigure* event, gpointer data) noexcept
{
    auto hWnd = static_cast<HWND>(data);
    if (!gtk_widget_get_realized(hWnd->client) || hWnd->lastSize.cx < 0)
        return FALSE;
    const SIZE outer = MinimumSize(window);
    const SIZE inner = MinimumSize(hWnd->client);
    const LONG width = std::max<LONG>(hWnd->minimumSize.cx, event->width - std::max<LONG>(0, outer.cx - inner.cx));
    const LONG height = std::max<LONG>(hWnd->minimumSize.cy, event->height - std::max<LONG>(0, outer.cy - inner.cy));
    if (width != hWnd->lastSize.cx || height != hWnd->lastSize.cy)
        SendSize(hWnd, width, height);
    return FALSE;
}

void TrackSize(HWND hWnd)
{
    RECT client;
    GetClientRect(hWnd, &client);
    hWnd->minimumSize = SIZE{client.right - client.left, client.bottom - client.top};
    hWnd->lastSize = SIZE{-1, -1};
    if (hWnd->sizeTracked)
        return;
    hWnd->sizeTracked = true;
    g_signal_connect(hWnd->widget, "configure-event", G_CALLBACK(WindowConfigured), hWnd);
    g_signal_connect(hWnd->client, "size-allocate", G_CALLBACK(ClientAllocated), hWnd);
}

}  // namespace

BOOL SetWindowTextA(HWND hWnd, LPCSTR text)
{
    if (!hWnd || !hWnd->widget || !GTK_IS_WINDOW(hWnd->widget))
        return FALSE;
    const std::string title = ValidUtf8(text ? text : "");
    gtk_window_set_title(GTK_WINDOW(hWnd->widget), title.c_str());
    GtkWidget* titleBar = gtk_window_get_titlebar(GTK_WINDOW(hWnd->widget));
    if (titleBar && GTK_IS_HEADER_BAR(titleBar))
        gtk_header_bar_set_title(GTK_HEADER_BAR(titleBar), title.c_str());
    return TRUE;
}

BOOL MoveWindow(HWND hWnd, int x, int y, int width, int height, BOOL repaint)
{
    if (!hWnd || !hWnd->parent)
        return FALSE;
    hWnd->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    GtkWidget* parentClient = hWnd->parent->client;
    if (hWnd->widget && parentClient && GTK_IS_FIXED(parentClient) &&
        gtk_widget_get_parent(hWnd->widget) == parentClient) {
        gtk_widget_set_size_request(hWnd->widget, std::max(0, width), std::max(0, height));
        gtk_fixed_move(GTK_FIXED(parentClient), hWnd->widget, x, y);
    }
    if (repaint && hWnd->client)
        gtk_widget_queue_draw(hWnd->client);
    return TRUE;
}

void MakeRoomForBar(HWND hWnd, LONG height)
{
    if (!hWnd || !hWnd->sizeTracked || hWnd->lastSize.cx < 0)
        return;
    const LONG taken = std::clamp<LONG>(hWnd->lastSize.cy - hWnd->minimumSize.cy, 0, height);
    if (taken > 0)
        SendSize(hWnd, hWnd->lastSize.cx, hWnd->lastSize.cy - taken);
}

void ReturnRoomOfBar(HWND hWnd, LONG height, LONG windowGrew)
{
    if (!hWnd || !hWnd->sizeTracked || hWnd->lastSize.cx < 0 || height <= 0)
        return;
    if (windowGrew <= 0) {
        SendSize(hWnd, hWnd->lastSize.cx, hWnd->lastSize.cy + height);
        return;
    }
    // The configure event that follows sizes the client.
    int width = 0;
    int windowHeight = 0;
    gtk_window_get_size(GTK_WINDOW(hWnd->widget), &width, &windowHeight);
    gtk_window_resize(GTK_WINDOW(hWnd->widget), width,
                      std::max(1, windowHeight - static_cast<int>(std::min(windowGrew, height))));
}

LONG SetWindowLongA(HWND hWnd, int index, LONG value)
{
    if (!hWnd || index != GWL_STYLE)
        return 0;
    const LONG previous = static_cast<LONG>(hWnd->style);
    hWnd->style = static_cast<DWORD>(value);
    if (!hWnd->parent && hWnd->widget && GTK_IS_WINDOW(hWnd->widget)) {
        const bool resizable = (hWnd->style & WS_THICKFRAME) != 0;
        if (resizable)
            TrackSize(hWnd);
        gtk_window_set_resizable(GTK_WINDOW(hWnd->widget), resizable ? TRUE : FALSE);
    }
    return previous;
}
