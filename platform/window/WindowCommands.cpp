#include "platform/window/WindowCommands.h"

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "platform/base/TextEncoding.h"
#include "platform/window/Keyboard.h"
#include "platform/window/Window.h"
#include "platform/window/WindowHandle.h"

namespace {

struct Command {
    HWND window;
    UINT id;
};

// The side buttons of one window and its header bar's command buttons.
struct WindowCommands {
    std::map<guint, UINT> mouseButtons;
    std::map<UINT, GtkWidget*> headerButtons;
    GtkAccelGroup* keys = nullptr;
};

void SendCommand(const Command& command)
{
    SendMessageA(command.window, WM_COMMAND, command.id, 0);
}

void FreeCommand(gpointer data, GClosure* /*closure*/)
{
    delete static_cast<Command*>(data);
}

gboolean SideButtonPressed(GtkWidget* /*widget*/, GdkEventButton* event, gpointer data) noexcept
{
    auto hWnd = static_cast<HWND>(data);
    auto* commands = static_cast<WindowCommands*>(g_object_get_data(G_OBJECT(hWnd->widget), "orvanto-commands"));
    if (!commands || event->type != GDK_BUTTON_PRESS)
        return FALSE;
    const auto found = commands->mouseButtons.find(event->button);
    if (found == commands->mouseButtons.end())
        return FALSE;
    SendCommand(Command{hWnd, found->second});
    return TRUE;
}

void FreeCommands(gpointer data)
{
    delete static_cast<WindowCommands*>(data);
}

WindowCommands* CommandsOf(HWND window)
{
    if (!window || !window->widget || !GTK_IS_WINDOW(window->widget))
        return nullptr;
    GObject* object = G_OBJECT(window->widget);
    if (auto* commands = static_cast<WindowCommands*>(g_object_get_data(object, "orvanto-commands")))
        return commands;
    auto* commands = new WindowCommands;
    g_object_set_data_full(object, "orvanto-commands", commands, FreeCommands);
    gtk_widget_add_events(window->widget, GDK_BUTTON_PRESS_MASK);
    g_signal_connect(window->widget, "button-press-event", G_CALLBACK(SideButtonPressed), window);
    return commands;
}

// The keys GTK tells apart that are one virtual key: a key and what it gives with Shift, when
// Shift is what some layouts need for it ("+" on "=").
std::vector<guint> KeyvalsOf(UINT virtualKey)
{
    switch (virtualKey) {
    case VK_LEFT:
        return {GDK_KEY_Left};
    case VK_RIGHT:
        return {GDK_KEY_Right};
    case VK_F3:
        return {GDK_KEY_F3};
    case VK_OEM_PLUS:
        return {GDK_KEY_equal, GDK_KEY_plus};
    case VK_OEM_MINUS:
        return {GDK_KEY_minus, GDK_KEY_underscore};
    case VK_ADD:
        return {GDK_KEY_KP_Add};
    case VK_SUBTRACT:
        return {GDK_KEY_KP_Subtract};
    case VK_NUMPAD0:
        return {GDK_KEY_KP_0, GDK_KEY_KP_Insert};
    default:
        break;
    }
    if (virtualKey >= '0' && virtualKey <= '9')
        return {GDK_KEY_0 + (virtualKey - '0')};
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return {gdk_unicode_to_keyval(static_cast<guint32>(std::tolower(static_cast<int>(virtualKey))))};
    return {};
}

gboolean KeyActivated(GtkAccelGroup* /*group*/, GObject* /*acceleratable*/, guint /*keyval*/,
                      GdkModifierType /*modifiers*/, gpointer data) noexcept
{
    SendCommand(*static_cast<Command*>(data));
    return TRUE;
}

void HeaderButtonClicked(GtkButton* /*button*/, gpointer data) noexcept
{
    SendCommand(*static_cast<Command*>(data));
}

}  // namespace

BOOL AddCommandKey(HWND window, UINT virtualKey, UINT modifiers, UINT command)
{
    WindowCommands* commands = CommandsOf(window);
    const std::vector<guint> keyvals = KeyvalsOf(virtualKey);
    if (!commands || keyvals.empty())
        return FALSE;
    if (!commands->keys) {
        commands->keys = gtk_accel_group_new();
        gtk_window_add_accel_group(GTK_WINDOW(window->widget), commands->keys);
        g_object_unref(commands->keys);
    }
    guint mask = 0;
    if (modifiers & MOD_ALT)
        mask |= GDK_MOD1_MASK;
    if (modifiers & MOD_CONTROL)
        mask |= GDK_CONTROL_MASK;
    if (modifiers & MOD_SHIFT)
        mask |= GDK_SHIFT_MASK;
    for (size_t i = 0; i < keyvals.size(); ++i) {
        // The shifted key comes with Shift held.
        const guint keyMask = i > 0 && virtualKey != VK_NUMPAD0 ? mask | GDK_SHIFT_MASK : mask;
        GClosure* closure = g_cclosure_new(G_CALLBACK(KeyActivated), new Command{window, command}, FreeCommand);
        gtk_accel_group_connect(commands->keys, keyvals[i], GdkModifierType(keyMask), GtkAccelFlags(0), closure);
    }
    return TRUE;
}

BOOL AddCommandMouseButton(HWND window, UINT xButton, UINT command)
{
    WindowCommands* commands = CommandsOf(window);
    if (!commands || (xButton != XBUTTON1 && xButton != XBUTTON2))
        return FALSE;
    // X numbers them after the wheel's four.
    commands->mouseButtons[xButton == XBUTTON1 ? 8 : 9] = command;
    return TRUE;
}

namespace {

// The window's header bar, or null when it has none.
GtkHeaderBar* HeaderBarOf(HWND window)
{
    GtkWidget* header = gtk_window_get_titlebar(GTK_WINDOW(window->widget));
    return header && GTK_IS_HEADER_BAR(header) ? GTK_HEADER_BAR(header) : nullptr;
}

// Makes button send command when clicked, with tip as its tooltip, and keeps it for the command.
void ConnectHeaderButton(HWND window, WindowCommands& commands, GtkWidget* button, const char* tip, UINT command)
{
    gtk_widget_set_focus_on_click(button, FALSE);
    if (tip)
        gtk_widget_set_tooltip_text(button, ValidUtf8(tip).c_str());
    g_signal_connect_data(button, "clicked", G_CALLBACK(HeaderButtonClicked), new Command{window, command}, FreeCommand,
                          GConnectFlags(0));
    commands.headerButtons[command] = button;
}

}  // namespace

BOOL AddHeaderCommand(HWND window, const char* iconName, const char* tip, UINT command)
{
    WindowCommands* commands = CommandsOf(window);
    GtkHeaderBar* header = commands ? HeaderBarOf(window) : nullptr;
    if (!header)
        return FALSE;
    GtkWidget* button = gtk_button_new_from_icon_name(iconName, GTK_ICON_SIZE_BUTTON);
    ConnectHeaderButton(window, *commands, button, tip, command);
    // An icon alone tells a screen reader nothing.
    if (tip)
        atk_object_set_name(gtk_widget_get_accessible(button), tip);
    gtk_header_bar_pack_start(header, button);
    gtk_widget_show(button);
    return TRUE;
}

BOOL AddHeaderTextCommand(HWND window, const char* text, const char* tip, UINT command)
{
    WindowCommands* commands = CommandsOf(window);
    GtkHeaderBar* header = commands ? HeaderBarOf(window) : nullptr;
    if (!header)
        return FALSE;
    GtkWidget* button = gtk_button_new_with_label(ValidUtf8(text ? text : "").c_str());
    ConnectHeaderButton(window, *commands, button, tip, command);
    gtk_header_bar_pack_end(header, button);
    return TRUE;
}

BOOL SetHeaderCommandText(HWND window, UINT command, const char* text)
{
    WindowCommands* commands = CommandsOf(window);
    if (!commands)
        return FALSE;
    const auto found = commands->headerButtons.find(command);
    if (found == commands->headerButtons.end())
        return FALSE;
    const bool shown = text && *text;
    if (shown)
        gtk_button_set_label(GTK_BUTTON(found->second), ValidUtf8(text).c_str());
    gtk_widget_set_visible(found->second, shown ? TRUE : FALSE);
    return TRUE;
}

BOOL EnableHeaderCommand(HWND window, UINT command, BOOL enable)
{
    WindowCommands* commands = CommandsOf(window);
    if (!commands)
        return FALSE;
    const auto found = commands->headerButtons.find(command);
    if (found == commands->headerButtons.end())
        return FALSE;
    gtk_widget_set_sensitive(found->second, enable ? TRUE : FALSE);
    return TRUE;
}
