#include "platform/window/ContextMenu.h"

#include "platform/base/TextEncoding.h"
#include "platform/window/SystemMenu.h"
#include "platform/window/Window.h"
#include "platform/window/WindowHandle.h"

namespace {

struct Chosen {
    HWND owner;
    UINT command;
};

void ItemChosen(GtkMenuItem* /*item*/, gpointer data) noexcept
{
    const auto* chosen = static_cast<Chosen*>(data);
    SendMessageA(chosen->owner, WM_COMMAND, chosen->command, 0);
}

void FreeChosen(gpointer data, GClosure* /*closure*/)
{
    delete static_cast<Chosen*>(data);
}

// The items activate after the menu is deactivated: it goes once they had their turn.
void MenuDeactivated(GtkMenuShell* menu, gpointer /*data*/) noexcept
{
    g_idle_add(
        [](gpointer widget) -> gboolean {
            gtk_widget_destroy(GTK_WIDGET(widget));
            g_object_unref(widget);
            return G_SOURCE_REMOVE;
        },
        menu);
}

}  // namespace

void CContextMenu::AddItem(UINT command, const char* text)
{
    items_.push_back(Item{command, text ? text : ""});
}

void CContextMenu::PopUp(HWND owner) const
{
    if (!owner || !owner->client || items_.empty())
        return;
    GtkWidget* menu = GTK_WIDGET(g_object_ref_sink(gtk_menu_new()));
    for (const Item& item : items_) {
        GtkWidget* widget = gtk_menu_item_new_with_mnemonic(ValidUtf8(MnemonicOf(item.text.c_str())).c_str());
        g_signal_connect_data(widget, "activate", G_CALLBACK(ItemChosen), new Chosen{owner, item.command}, FreeChosen,
                              GConnectFlags(0));
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), widget);
        gtk_widget_show(widget);
    }
    gtk_menu_attach_to_widget(GTK_MENU(menu), owner->client, nullptr);
    g_signal_connect(menu, "deactivate", G_CALLBACK(MenuDeactivated), nullptr);
    GdkEvent* event = gtk_get_current_event();
    gtk_menu_popup_at_pointer(GTK_MENU(menu), event);
    if (event)
        gdk_event_free(event);
}
