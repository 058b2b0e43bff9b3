#include <algorithm>

#include "platform/window/CWinApp.h"
#include "platform/window/ClickCount.h"
#include "platform/window/Cursor.h"
#include "platform/window/DoubleClick.h"
#include "platform/window/IconHandle.h"
#include "platform/window/Window.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowObserver.h"
#include "platform/window/WindowOwner.h"

void ShowCurrentCursorOn(GdkWindow* window);

// The toolkit's callbacks that reach the program's handlers are noexcept: an exception must not
// unwind through the toolkit's main loop, which would leave it and the windows half torn down.
// It ends the program where it was thrown.

namespace {

int BorderOf(HWND hWnd)
{
    return (hWnd->style & WS_BORDER) ? 1 : 0;
}

void FillCairo(cairo_t* cr, COLORREF color)
{
    cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
    cairo_paint(cr);
}

gboolean ClientDrawn(GtkWidget* /*widget*/, cairo_t* cr, gpointer data) noexcept
{
    auto hWnd = static_cast<HWND>(data);
    if (hWnd->erases)
        FillCairo(cr, hWnd->background);
    cairo_t* outer = hWnd->paintContext;
    hWnd->paintContext = cr;
    SendMessageA(hWnd, WM_PAINT, 0, 0);
    hWnd->paintContext = outer;
    return FALSE;
}

// The window's answer to WM_SETCURSOR; FALSE leaves the pointer with the shape it last had.
void AskForCursor(HWND hWnd, GdkWindow* window)
{
    const LRESULT set = SendMessageA(hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd),
                                     MAKELPARAM(static_cast<WORD>(HTCLIENT), static_cast<WORD>(WM_MOUSEMOVE)));
    if (!set)
        ShowCurrentCursorOn(window);
}

gboolean PointerCrossed(GtkWidget* /*widget*/, GdkEventCrossing* event, gpointer data) noexcept
{
    AskForCursor(static_cast<HWND>(data), event->window);
    return TRUE;
}

gboolean PointerMoved(GtkWidget* /*widget*/, GdkEventMotion* event, gpointer data) noexcept
{
    AskForCursor(static_cast<HWND>(data), event->window);
    return TRUE;
}

LPARAM PointParam(double x, double y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<int>(x)), static_cast<WORD>(static_cast<int>(y)));
}

WPARAM MouseKeys(guint state)
{
    return ((state & GDK_BUTTON1_MASK) ? MK_LBUTTON : 0) | ((state & GDK_SHIFT_MASK) ? MK_SHIFT : 0) |
           ((state & GDK_CONTROL_MASK) ? MK_CONTROL : 0);
}

// A client window hears where the pointer goes, the button held down or not; while it is, GTK's
// implicit grab keeps the motion coming outside the window too.
gboolean ClientPointerMoved(GtkWidget* widget, GdkEventMotion* event, gpointer data) noexcept
{
    PointerMoved(widget, event, data);
    SendMessageA(static_cast<HWND>(data), WM_MOUSEMOVE, MouseKeys(event->state), PointParam(event->x, event->y));
    return TRUE;
}

gboolean ButtonReleased(GtkWidget* /*widget*/, GdkEventButton* event, gpointer data) noexcept
{
    if (event->button != GDK_BUTTON_PRIMARY)
        return FALSE;
    SendMessageA(static_cast<HWND>(data), WM_LBUTTONUP, MouseKeys(event->state) & ~MK_LBUTTON,
                 PointParam(event->x, event->y));
    return TRUE;
}

// Every press counts, whichever button: another button in between ends a double click.
int CountPress(GtkWidget* widget, const GdkEventButton* event, HWND hWnd)
{
    static DoubleClickTracker tracker;
    gint maxTime = 0;
    gint maxDistance = 0;
    g_object_get(gtk_widget_get_settings(widget), "gtk-double-click-time", &maxTime, "gtk-double-click-distance",
                 &maxDistance, nullptr);
    const DoubleClickTracker::Press press{hWnd, event->button, event->time, static_cast<int>(event->x),
                                          static_cast<int>(event->y)};
    return tracker.Count(press, static_cast<unsigned>(std::max(0, maxTime)), maxDistance);
}

gboolean ButtonPressed(GtkWidget* widget, GdkEventButton* event, gpointer data) noexcept
{
    // The layer's client windows are views, whose class takes double clicks. GTK's own double
    // and triple press events follow presses already seen.
    if (event->type != GDK_BUTTON_PRESS)
        return FALSE;
    auto hWnd = static_cast<HWND>(data);
    const int count = CountPress(widget, event, hWnd);
    const WPARAM keys = MouseKeys(event->state) & ~MK_LBUTTON;
    const LPARAM at = PointParam(event->x, event->y);
    switch (event->button) {
    case GDK_BUTTON_PRIMARY:
        hWnd->clickCount = count;
        SendMessageA(hWnd, count == 2 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
        hWnd->clickCount = 1;
        return TRUE;
    case GDK_BUTTON_MIDDLE:
        SendMessageA(hWnd, WM_MBUTTONDOWN, MK_MBUTTON | keys, at);
        return TRUE;
    case GDK_BUTTON_SECONDARY:
        SendMessageA(hWnd, WM_RBUTTONDOWN, MK_RBUTTON | keys, at);
        return TRUE;
    default:
        // The side buttons go on to the window, whose commands they may be.
        return FALSE;
    }
}

gboolean CloseAsked(GtkWidget* /*widget*/, GdkEvent* /*event*/, gpointer data) noexcept
{
    SendMessageA(static_cast<HWND>(data), WM_SYSCOMMAND, SC_CLOSE, 0);
    return TRUE;
}

void SetWindowIcons(HWND hWnd)
{
    if (!hWnd->widget || !GTK_IS_WINDOW(hWnd->widget))
        return;
    GList* list = nullptr;
    for (HICON icon : {hWnd->bigIcon, hWnd->smallIcon}) {
        if (!icon)
            continue;
        for (GdkPixbuf* image : icon->images)
            list = g_list_append(list, image);
    }
    gtk_window_set_icon_list(GTK_WINDOW(hWnd->widget), list);
    g_list_free(list);
}

LRESULT SetIconMessage(HWND hWnd, WPARAM which, HICON icon)
{
    HICON& slot = which == ICON_BIG ? hWnd->bigIcon : hWnd->smallIcon;
    HICON previous = slot;
    slot = icon;
    SetWindowIcons(hWnd);
    return reinterpret_cast<LRESULT>(previous);
}

// Commands a dialog does not handle go on to the application, as they would from a frame.
LRESULT RouteCommandToApp(WPARAM wParam, LPARAM lParam)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return 0;
    if (const MessageMapEntry* entry = app->FindMessageEntry(WM_COMMAND, LOWORD(wParam)))
        return entry->handler(app, wParam, lParam);
    return 0;
}

struct TimerTick {
    HWND hWnd;
    UINT_PTR id;
};

gboolean TimerFired(gpointer data) noexcept
{
    // The handler may destroy the window and with it this timer: copy what it needs first.
    const TimerTick tick = *static_cast<TimerTick*>(data);
    SendMessageA(tick.hWnd, WM_TIMER, tick.id, 0);
    return G_SOURCE_CONTINUE;
}

void FreeTick(gpointer data)
{
    delete static_cast<TimerTick*>(data);
}

}  // namespace

int GetClickCount(HWND hWnd)
{
    return hWnd ? hWnd->clickCount : 1;
}

HWND NewWindowHandle(WindowOwner* owner, HWND parent, const RECT& rect, DWORD style, int id)
{
    auto* hWnd = new HWND__;
    hWnd->owner = owner;
    hWnd->parent = parent;
    hWnd->rect = rect;
    hWnd->style = style;
    hWnd->id = id;
    if (parent)
        parent->children.push_back(hWnd);
    return hWnd;
}

void PlaceChildWidget(HWND child)
{
    if (!child->parent || !child->parent->client || !GTK_IS_FIXED(child->parent->client) || !child->widget)
        return;
    gtk_widget_set_size_request(child->widget, child->rect.right - child->rect.left,
                                child->rect.bottom - child->rect.top);
    gtk_fixed_put(GTK_FIXED(child->parent->client), child->widget, child->rect.left, child->rect.top);
    if (child->style & WS_VISIBLE)
        gtk_widget_show(child->widget);
}

void ConnectClientEvents(HWND hWnd)
{
    GtkWidget* client = hWnd->client;
    gtk_widget_add_events(client, GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK | GDK_BUTTON_PRESS_MASK |
                                      GDK_BUTTON_RELEASE_MASK);
    g_signal_connect(client, "draw", G_CALLBACK(ClientDrawn), hWnd);
    g_signal_connect(client, "enter-notify-event", G_CALLBACK(PointerCrossed), hWnd);
    g_signal_connect(client, "motion-notify-event", G_CALLBACK(ClientPointerMoved), hWnd);
    g_signal_connect(client, "button-press-event", G_CALLBACK(ButtonPressed), hWnd);
    g_signal_connect(client, "button-release-event", G_CALLBACK(ButtonReleased), hWnd);
}

void ConnectTopLevelEvents(HWND hWnd)
{
    GtkWidget* window = hWnd->widget;
    gtk_widget_add_events(window, GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK);
    g_signal_connect(window, "delete-event", G_CALLBACK(CloseAsked), hWnd);
    g_signal_connect(window, "enter-notify-event", G_CALLBACK(PointerCrossed), hWnd);
    g_signal_connect(window, "motion-notify-event", G_CALLBACK(PointerMoved), hWnd);
    g_signal_connect(hWnd->client, "draw", G_CALLBACK(ClientDrawn), hWnd);
}

POINT ClientOrigin(HWND hWnd)
{
    if (!hWnd)
        return POINT{0, 0};
    if (hWnd->client && gtk_widget_get_realized(hWnd->client)) {
        GtkWidget* top = gtk_widget_get_toplevel(hWnd->client);
        int x = 0;
        int y = 0;
        int originX = 0;
        int originY = 0;
        if (gtk_widget_translate_coordinates(hWnd->client, top, 0, 0, &x, &y) && gtk_widget_get_window(top)) {
            gdk_window_get_origin(gtk_widget_get_window(top), &originX, &originY);
            return POINT{originX + x, originY + y};
        }
    }
    const POINT parentOrigin = ClientOrigin(hWnd->parent);
    return POINT{parentOrigin.x + hWnd->rect.left + BorderOf(hWnd), parentOrigin.y + hWnd->rect.top + BorderOf(hWnd)};
}

HWND TopLevelOf(HWND hWnd)
{
    while (hWnd && hWnd->parent)
        hWnd = hWnd->parent;
    return hWnd;
}

LRESULT SendMessageA(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hWnd && hWnd->owner)
        return hWnd->owner->WindowProc(message, wParam, lParam);
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

LRESULT DefWindowProcA(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!hWnd)
        return 0;
    switch (message) {
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessageA(hWnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_CLOSE:
        if (hWnd->dialog)
            SendMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
        return 0;
    case WM_COMMAND:
        return hWnd->dialog ? RouteCommandToApp(wParam, lParam) : 0;
    case WM_SETICON:
        return SetIconMessage(hWnd, wParam, reinterpret_cast<HICON>(lParam));
    case WM_SETCURSOR:
        // The class cursor of every window but the views.
        SetCursor(ArrowCursor());
        return TRUE;
    default:
        return 0;
    }
}

BOOL InvalidateRect(HWND hWnd, const RECT* rect, BOOL /*erase*/)
{
    if (WindowObserver* observer = CurrentWindowObserver())
        observer->Invalidated(hWnd, rect);
    if (!hWnd || !hWnd->client)
        return FALSE;
    if (!rect)
        gtk_widget_queue_draw(hWnd->client);
    else if (rect->right > rect->left && rect->bottom > rect->top)
        gtk_widget_queue_draw_area(hWnd->client, rect->left, rect->top, rect->right - rect->left,
                                   rect->bottom - rect->top);
    return TRUE;
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR id, UINT milliseconds, TIMERPROC /*proc*/)
{
    if (WindowObserver* observer = CurrentWindowObserver())
        observer->TimerSet(hWnd, id, milliseconds);
    if (!hWnd || !hWnd->widget)
        return 0;
    auto running = hWnd->timers.find(id);
    if (running != hWnd->timers.end()) {
        g_source_remove(running->second);
        hWnd->timers.erase(running);
    }
    hWnd->timers[id] = g_timeout_add_full(G_PRIORITY_DEFAULT, milliseconds, TimerFired, new TimerTick{hWnd, id}, FreeTick);
    return id;
}

BOOL GetClientRect(HWND hWnd, LPRECT rect)
{
    if (!hWnd || !rect)
        return FALSE;
    if (hWnd->client && gtk_widget_get_realized(hWnd->client)) {
        *rect = RECT{0, 0, gtk_widget_get_allocated_width(hWnd->client), gtk_widget_get_allocated_height(hWnd->client)};
        return TRUE;
    }
    const int border = BorderOf(hWnd);
    *rect = RECT{0, 0, std::max(0, hWnd->rect.right - hWnd->rect.left - 2 * border),
                 std::max(0, hWnd->rect.bottom - hWnd->rect.top - 2 * border)};
    return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT rect)
{
    if (!hWnd || !rect)
        return FALSE;
    const POINT origin = ClientOrigin(hWnd->parent);
    *rect = hWnd->rect;
    rect->left += origin.x;
    rect->right += origin.x;
    rect->top += origin.y;
    rect->bottom += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, POINT* point)
{
    if (!hWnd || !point)
        return FALSE;
    const POINT origin = ClientOrigin(hWnd);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

HWND SetParent(HWND child, HWND parent)
{
    if (!child || !parent || child == parent)
        return nullptr;
    HWND previous = child->parent;
    if (previous == parent)
        return previous;
    if (previous)
        previous->children.erase(std::remove(previous->children.begin(), previous->children.end(), child),
                                 previous->children.end());
    parent->children.push_back(child);
    child->parent = parent;
    if (child->widget) {
        g_object_ref(child->widget);
        if (GtkWidget* container = gtk_widget_get_parent(child->widget))
            gtk_container_remove(GTK_CONTAINER(container), child->widget);
        PlaceChildWidget(child);
        g_object_unref(child->widget);
    }
    return previous;
}

BOOL IsIconic(HWND hWnd)
{
    HWND top = TopLevelOf(hWnd);
    if (!top || !top->widget)
        return FALSE;
    GdkWindow* window = gtk_widget_get_window(top->widget);
    return window && (gdk_window_get_state(window) & GDK_WINDOW_STATE_ICONIFIED) ? TRUE : FALSE;
}

HWND GetDlgItem(HWND dialog, int id)
{
    if (!dialog)
        return nullptr;
    for (HWND child : dialog->children) {
        if (child->id == id)
            return child;
    }
    return nullptr;
}

BOOL DestroyWindow(HWND hWnd)
{
    if (!hWnd)
        return FALSE;
    while (!hWnd->children.empty())
        DestroyWindow(hWnd->children.back());
    for (const auto& timer : hWnd->timers)
        g_source_remove(timer.second);
    hWnd->timers.clear();
    if (HWND parent = hWnd->parent)
        parent->children.erase(std::remove(parent->children.begin(), parent->children.end(), hWnd),
                               parent->children.end());
    // The system menu goes with the widgets.
    if (hWnd->widget)
        gtk_widget_destroy(hWnd->widget);
    WindowOwner* owner = hWnd->owner;
    delete hWnd;
    if (owner)
        owner->WindowDestroyed();
    return TRUE;
}

HWND GetParent(HWND hWnd)
{
    return hWnd ? hWnd->parent : nullptr;
}
