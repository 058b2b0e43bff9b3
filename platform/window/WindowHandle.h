#pragma once
// Inside the window layer: what a window handle holds. GTK stays behind this header.

#include <gtk/gtk.h>

#include <map>
#include <vector>

#include "platform/base/Win32Types.h"
#include "platform/window/Cursor.h"
#include "platform/window/Messages.h"

class WindowOwner;
struct HMENU__;

struct HWND__ {
    HWND__() = default;
    HWND__(const HWND__&) = delete;
    HWND__& operator=(const HWND__&) = delete;

    WindowOwner* owner = nullptr;
    HWND parent = nullptr;
    std::vector<HWND> children;
    int id = 0;
    DWORD style = 0;
    // The window's rectangle in its parent's client pixels; a top-level window's is its client
    // area on the screen as far as the layer placed it.
    RECT rect{};
    // Outermost widget: a top-level window's GtkWindow, or what sits in the parent's client.
    GtkWidget* widget = nullptr;
    // The client area: a GtkFixed holding the children, or the area a view paints.
    GtkWidget* client = nullptr;
    // Colour the client area is erased with before WM_PAINT; none for a client GTK paints itself.
    bool erases = false;
    COLORREF background = 0;
    bool dialog = false;
    std::map<UINT_PTR, guint> timers;
    // Set while WM_PAINT is handled.
    cairo_t* paintContext = nullptr;
    // Set by the system menu, which clears it as it goes with the widgets.
    HMENU__* systemMenu = nullptr;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    // A resizable top-level window: the smallest client size, and the one WM_SIZE gave last.
    bool sizeTracked = false;
    SIZE minimumSize{};
    SIZE lastSize{};
    // Which press of a click the first button's press being handled is (ClickCount.h).
    int clickCount = 1;
};

// A new handle belonging to owner (which may be null), registered with its parent.
HWND NewWindowHandle(WindowOwner* owner, HWND parent, const RECT& rect, DWORD style, int id);
// Puts a child's widget into its parent's client at the child's rectangle.
void PlaceChildWidget(HWND child);
// Routes the client widget's drawing and pointer events to the window as messages.
void ConnectClientEvents(HWND hWnd);
// Routes a top-level window's pointer and close events to it.
void ConnectTopLevelEvents(HWND hWnd);
// Screen position of the window's client area.
POINT ClientOrigin(HWND hWnd);
// The top-level window the handle belongs to.
HWND TopLevelOf(HWND hWnd);
