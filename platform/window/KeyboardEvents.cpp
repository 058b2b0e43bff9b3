#include "platform/window/KeyboardEvents.h"

#include "platform/window/Keyboard.h"
#include "platform/window/Window.h"
#include "platform/window/WindowHandle.h"

namespace {

UINT VirtualKeyOf(guint keyval)
{
    switch (keyval) {
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:
    case GDK_KEY_KP_Tab:
        return VK_TAB;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
        return VK_RETURN;
    case GDK_KEY_space:
    case GDK_KEY_KP_Space:
        return VK_SPACE;
    case GDK_KEY_Page_Up:
    case GDK_KEY_KP_Page_Up:
        return VK_PRIOR;
    case GDK_KEY_Page_Down:
    case GDK_KEY_KP_Page_Down:
        return VK_NEXT;
    case GDK_KEY_End:
    case GDK_KEY_KP_End:
        return VK_END;
    case GDK_KEY_Home:
    case GDK_KEY_KP_Home:
        return VK_HOME;
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left:
        return VK_LEFT;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
        return VK_UP;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
        return VK_RIGHT;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
        return VK_DOWN;
    case GDK_KEY_F7:
        return VK_F7;
    default:
        return 0;
    }
}

// What the control must claim with WM_GETDLGCODE before the dialog leaves the key to it; 0 for
// keys the dialog does not use.
UINT DialogClaimOf(UINT key)
{
    switch (key) {
    case VK_TAB:
        return DLGC_WANTTAB;
    case VK_RETURN:
        return DLGC_WANTMESSAGE;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        return DLGC_WANTARROWS;
    default:
        return 0;
    }
}

// A letter's key, 'A' to 'Z' as on Windows, whatever the case; 0 for another key.
UINT LetterKeyOf(guint keyval)
{
    const guint upper = gdk_keyval_to_upper(keyval);
    return upper >= GDK_KEY_A && upper <= GDK_KEY_Z ? static_cast<UINT>('A' + (upper - GDK_KEY_A)) : 0;
}

gboolean KeyPressed(GtkWidget* /*widget*/, GdkEventKey* event, gpointer data) noexcept
{
    auto hWnd = static_cast<HWND>(data);
    // Alt keys are the dialog's mnemonics; Control with a letter is the control's command key,
    // Control with anything else the dialog's.
    if (event->state & GDK_MOD1_MASK)
        return FALSE;
    const UINT key = (event->state & GDK_CONTROL_MASK) ? LetterKeyOf(event->keyval) : VirtualKeyOf(event->keyval);
    if (!key)
        return FALSE;
    const LPARAM keyData = MAKELPARAM(1, 0);
    MSG message{hWnd, WM_KEYDOWN, key, keyData};
    if (const UINT claim = DialogClaimOf(key)) {
        const LRESULT code = SendMessageA(hWnd, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&message));
        if (!(static_cast<UINT>(code) & claim))
            return FALSE;
    }
    SendMessageA(hWnd, WM_KEYDOWN, key, keyData);
    return TRUE;
}

constexpr char kFocusFrom[] = "orvanto-focus-from";
constexpr char kFocusState[] = "orvanto-focus-state";

// The modifiers as of the key that moved the focus, while WM_SETFOCUS is handled: the focus comes
// in after that key's event, and the keyboard's state may have moved on.
const GdkModifierType* focusState = nullptr;

// The window of the dialog that had the focus: the control, or the dialog itself for a widget
// of its own (the header bar's) or for none, as when the focus wraps from the header bar, where
// the toolkit clears it before it moves it on.
HWND WindowOfFocus(HWND hWnd, GtkWidget* focus)
{
    HWND top = TopLevelOf(hWnd);
    if (!focus || !top)
        return top;
    for (HWND control : top->children) {
        if (control->widget == focus || control->client == focus)
            return control;
    }
    return top;
}

// Moving the focus onto the window grabs it; the window's focus coming back with its dialog does
// not, and has no window that lost it.
void FocusGrabbed(GtkWidget* widget, gpointer data) noexcept
{
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    GtkWidget* focus = GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
    if (focus != widget) {
        g_object_set_data(G_OBJECT(widget), kFocusFrom, WindowOfFocus(static_cast<HWND>(data), focus));
        GdkModifierType state = GdkModifierType(0);
        if (gtk_get_current_event_state(&state))
            g_object_set_data(G_OBJECT(widget), kFocusState, GUINT_TO_POINTER(state | 0x80000000u));
    }
}

gboolean FocusIn(GtkWidget* widget, GdkEventFocus* /*event*/, gpointer data) noexcept
{
    auto lost = static_cast<HWND>(g_object_steal_data(G_OBJECT(widget), kFocusFrom));
    // The high bit tells a state recorded from one that was none.
    const guint recorded = GPOINTER_TO_UINT(g_object_steal_data(G_OBJECT(widget), kFocusState));
    const auto state = GdkModifierType(recorded & ~0x80000000u);
    const GdkModifierType* outer = focusState;
    if (recorded)
        focusState = &state;
    SendMessageA(static_cast<HWND>(data), WM_SETFOCUS, reinterpret_cast<WPARAM>(lost), 0);
    focusState = outer;
    return FALSE;
}

gboolean FocusOut(GtkWidget* /*widget*/, GdkEventFocus* /*event*/, gpointer data) noexcept
{
    SendMessageA(static_cast<HWND>(data), WM_KILLFOCUS, 0, 0);
    return FALSE;
}

}  // namespace

void ConnectKeyboardEvents(HWND hWnd)
{
    if (!(hWnd->style & WS_TABSTOP) || !hWnd->client)
        return;
    GtkWidget* client = hWnd->client;
    gtk_widget_set_can_focus(client, TRUE);
    // The mouse leaves the focus where it is, as it does on a Windows view.
    gtk_widget_set_focus_on_click(client, FALSE);
    gtk_widget_add_events(client, GDK_KEY_PRESS_MASK | GDK_FOCUS_CHANGE_MASK);
    g_signal_connect(client, "key-press-event", G_CALLBACK(KeyPressed), hWnd);
    g_signal_connect(client, "grab-focus", G_CALLBACK(FocusGrabbed), hWnd);
    g_signal_connect(client, "focus-in-event", G_CALLBACK(FocusIn), hWnd);
    g_signal_connect(client, "focus-out-event", G_CALLBACK(FocusOut), hWnd);
}

short GetKeyState(int virtualKey)
{
    GdkModifierType mask = GdkModifierType(0);
    if (virtualKey == VK_SHIFT)
        mask = GDK_SHIFT_MASK;
    else if (virtualKey == VK_CONTROL)
        mask = GDK_CONTROL_MASK;
    else
        return 0;
    // As of the event being handled, as Windows gives the state as of the message.
    GdkModifierType state = GdkModifierType(0);
    if (focusState) {
        state = *focusState;
    } else if (!gtk_get_current_event_state(&state)) {
        GdkDisplay* display = gdk_display_get_default();
        if (!display)
            return 0;
        state = GdkModifierType(gdk_keymap_get_modifier_state(gdk_keymap_get_for_display(display)));
    }
    return (state & mask) ? static_cast<short>(0x8000) : 0;
}

HWND SetFocus(HWND hWnd)
{
    if (!hWnd || !hWnd->client || !gtk_widget_get_can_focus(hWnd->client))
        return nullptr;
    GtkWidget* top = gtk_widget_get_toplevel(hWnd->client);
    GtkWidget* focus = GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
    HWND previous = WindowOfFocus(hWnd, focus);
    gtk_widget_grab_focus(hWnd->client);
    return previous;
}
