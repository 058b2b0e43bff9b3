#include "platform/window/SystemMenu.h"

#include "platform/base/TextEncoding.h"
#include "platform/window/IconHandle.h"
#include "platform/window/Window.h"
#include "platform/window/WindowHandle.h"

struct HMENU__ {
    HWND owner = nullptr;
    GtkWidget* menu = nullptr;
    GtkWidget* button = nullptr;
};

namespace {

struct MenuCommand {
    HWND owner;
    UINT_PTR id;
};

void ItemChosen(GtkMenuItem* /*item*/, gpointer data) noexcept
{
    const auto* command = static_cast<MenuCommand*>(data);
    SendMessageA(command->owner, WM_SYSCOMMAND, command->id, 0);
}

void FreeCommand(gpointer data, GClosure* /*closure*/)
{
    delete static_cast<MenuCommand*>(data);
}

void AddItem(HMENU menu, GtkWidget* item)
{
    gtk_menu_shell_append(GTK_MENU_SHELL(menu->menu), item);
    gtk_widget_show(item);
}

// The menu follows its window, which knows nothing of it: it shows the window's small icon (else
// the big one) as the window's icons change, and goes with the window's widgets.
void WindowIconsChanged(GObject* /*window*/, GParamSpec* /*property*/, gpointer data) noexcept
{
    HWND hWnd = static_cast<HMENU>(data)->owner;
    SetSystemMenuIcon(hWnd, hWnd->smallIcon ? hWnd->smallIcon : hWnd->bigIcon);
}

void ButtonDestroyed(GtkWidget* /*button*/, gpointer data) noexcept
{
    auto* menu = static_cast<HMENU>(data);
    g_signal_handlers_disconnect_by_data(menu->owner->widget, menu);
    if (menu->owner->systemMenu == menu)
        menu->owner->systemMenu = nullptr;
    delete menu;
}

}  // namespace

std::string MnemonicOf(LPCSTR text)
{
    std::string marked;
    for (const char* p = text; *p; ++p) {
        if (*p == '&') {
            if (p[1] == '&') {
                marked += '&';
                ++p;
            } else {
                marked += '_';
            }
        } else if (*p == '_') {
            marked += "__";
        } else {
            marked += *p;
        }
    }
    return marked;
}

void CreateSystemMenu(HWND hWnd, void* headerBar)
{
    auto* menu = new HMENU__;
    menu->owner = hWnd;
    menu->menu = gtk_menu_new();
    menu->button = gtk_menu_button_new();
    gtk_widget_set_focus_on_click(menu->button, FALSE);
    gtk_menu_button_set_popup(GTK_MENU_BUTTON(menu->button), menu->menu);
    gtk_header_bar_pack_start(GTK_HEADER_BAR(headerBar), menu->button);
    gtk_widget_show(menu->button);
    hWnd->systemMenu = menu;
    g_signal_connect(hWnd->widget, "notify::icon", G_CALLBACK(WindowIconsChanged), menu);
    g_signal_connect(menu->button, "destroy", G_CALLBACK(ButtonDestroyed), menu);
    GtkWidget* close = gtk_menu_item_new_with_mnemonic("_Close");
    g_signal_connect_data(close, "activate", G_CALLBACK(ItemChosen), new MenuCommand{hWnd, SC_CLOSE}, FreeCommand,
                          GConnectFlags(0));
    AddItem(menu, close);
}

void PopUpSystemMenu(HWND hWnd)
{
    if (!hWnd->systemMenu)
        return;
    HMENU menu = hWnd->systemMenu;
    gtk_menu_popup_at_widget(GTK_MENU(menu->menu), menu->button, GDK_GRAVITY_SOUTH_WEST, GDK_GRAVITY_NORTH_WEST,
                             nullptr);
    gtk_menu_shell_select_first(GTK_MENU_SHELL(menu->menu), TRUE);
}

bool IsSystemMenuKey(unsigned keyval, unsigned modifiers)
{
    return (keyval == GDK_KEY_F10 && modifiers == 0) || (keyval == GDK_KEY_space && modifiers == GDK_MOD1_MASK);
}

void SetSystemMenuIcon(HWND hWnd, HICON icon)
{
    if (!hWnd->systemMenu || !icon || icon->images.empty())
        return;
    GdkPixbuf* image = icon->images.back();
    gtk_button_set_image(GTK_BUTTON(hWnd->systemMenu->button), gtk_image_new_from_pixbuf(image));
}

HMENU GetSystemMenu(HWND hWnd, BOOL /*revert*/)
{
    return hWnd ? hWnd->systemMenu : nullptr;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text)
{
    if (!menu)
        return FALSE;
    if (flags & MF_SEPARATOR) {
        AddItem(menu, gtk_separator_menu_item_new());
        return TRUE;
    }
    if (!text)
        return FALSE;
    GtkWidget* item = gtk_menu_item_new_with_mnemonic(ValidUtf8(MnemonicOf(text)).c_str());
    g_signal_connect_data(item, "activate", G_CALLBACK(ItemChosen), new MenuCommand{menu->owner, id}, FreeCommand,
                          GConnectFlags(0));
    AddItem(menu, item);
    return TRUE;
}
