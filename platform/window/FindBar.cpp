#include "platform/window/FindBar.h"

#include <gtk/gtk.h>

#include "platform/base/TextEncoding.h"
#include "platform/window/WindowFrame.h"
#include "platform/window/WindowHandle.h"

namespace {

constexpr char kFindBar[] = "orvanto-find-bar";

struct FindBar {
    FindBarOwner* owner = nullptr;
    GtkWidget* bar = nullptr;
    GtkWidget* entry = nullptr;
    GtkWidget* note = nullptr;
    HWND window = nullptr;
    // The shown bar's height, 0 while it is hidden, and the window's height before it showed.
    int height = 0;
    int windowHeight = 0;
};

int WindowHeight(const FindBar& bar)
{
    int width = 0;
    int height = 0;
    gtk_window_get_size(GTK_WINDOW(bar.window->widget), &width, &height);
    return height;
}

// The bar takes its room from the client where it can, measured once its parts show and before
// the window is laid out again.
gboolean MakeRoom(gpointer data) noexcept
{
    auto* bar = static_cast<FindBar*>(data);
    if (bar->height != 0 || !gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(bar->bar)))
        return G_SOURCE_REMOVE;
    gtk_widget_get_preferred_height(bar->bar, nullptr, &bar->height);
    bar->windowHeight = WindowHeight(*bar);
    MakeRoomForBar(bar->window, bar->height);
    return G_SOURCE_REMOVE;
}

FindBar* FindBarOf(HWND window)
{
    if (!window || !window->widget || !GTK_IS_WINDOW(window->widget))
        return nullptr;
    return static_cast<FindBar*>(g_object_get_data(G_OBJECT(window->widget), kFindBar));
}

void FreeFindBar(gpointer data)
{
    delete static_cast<FindBar*>(data);
}

void TextChanged(GtkEditable* editable, gpointer data) noexcept
{
    auto* bar = static_cast<FindBar*>(data);
    bar->owner->FindTextChanged(gtk_entry_get_text(GTK_ENTRY(editable)));
}

void ModeChanged(GObject* /*bar*/, GParamSpec* /*property*/, gpointer data) noexcept
{
    auto* bar = static_cast<FindBar*>(data);
    if (gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(bar->bar))) {
        g_idle_add_full(G_PRIORITY_HIGH_IDLE, MakeRoom, bar, nullptr);
        return;
    }
    if (bar->height > 0)
        ReturnRoomOfBar(bar->window, bar->height, WindowHeight(*bar) - bar->windowHeight);
    bar->height = 0;
    bar->owner->FindBarClosed();
}

// Heard before the dialog's own keys, which would take Escape and Enter for the whole window.
gboolean WindowEvent(GtkWidget* window, GdkEvent* event, gpointer data) noexcept
{
    auto* bar = static_cast<FindBar*>(data);
    if (event->type != GDK_KEY_PRESS || gtk_window_get_focus(GTK_WINDOW(window)) != bar->entry)
        return FALSE;
    const guint modifiers = event->key.state & gtk_accelerator_get_default_mod_mask();
    switch (event->key.keyval) {
    case GDK_KEY_Escape:
        if (modifiers != 0)
            return FALSE;
        gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(bar->bar), FALSE);
        return TRUE;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
        if (modifiers & ~GDK_SHIFT_MASK)
            return FALSE;
        bar->owner->FindAgain((modifiers & GDK_SHIFT_MASK) != 0);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

BOOL CreateFindBar(HWND window, FindBarOwner* owner)
{
    if (!owner || FindBarOf(window) || !window || !window->widget || !GTK_IS_WINDOW(window->widget) ||
        !window->client || gtk_widget_get_parent(window->client) != window->widget)
        return FALSE;
    auto* bar = new FindBar;
    bar->owner = owner;
    bar->window = window;
    g_object_set_data_full(G_OBJECT(window->widget), kFindBar, bar, FreeFindBar);

    bar->entry = gtk_search_entry_new();
    gtk_entry_set_width_chars(GTK_ENTRY(bar->entry), 24);
    atk_object_set_name(gtk_widget_get_accessible(bar->entry), "Find");
    bar->note = gtk_label_new("");
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_box_pack_start(GTK_BOX(row), bar->entry, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row), bar->note, FALSE, FALSE, 0);
    gtk_widget_show_all(row);
    bar->bar = gtk_search_bar_new();
    gtk_search_bar_set_show_close_button(GTK_SEARCH_BAR(bar->bar), TRUE);
    gtk_container_add(GTK_CONTAINER(bar->bar), row);
    gtk_search_bar_connect_entry(GTK_SEARCH_BAR(bar->bar), GTK_ENTRY(bar->entry));
    // The bar appears and goes at once: the client's size changes in one step, not with each
    // frame of a slide.
    if (GtkWidget* revealer = gtk_bin_get_child(GTK_BIN(bar->bar)); revealer && GTK_IS_REVEALER(revealer))
        gtk_revealer_set_transition_type(GTK_REVEALER(revealer), GTK_REVEALER_TRANSITION_TYPE_NONE);
    gtk_widget_show(bar->bar);

    // The client area goes under the bar.
    GtkWidget* client = window->client;
    g_object_ref(client);
    gtk_container_remove(GTK_CONTAINER(window->widget), client);
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_start(GTK_BOX(column), bar->bar, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(column), client, TRUE, TRUE, 0);
    g_object_unref(client);
    gtk_container_add(GTK_CONTAINER(window->widget), column);
    gtk_widget_show(column);

    g_signal_connect(bar->entry, "changed", G_CALLBACK(TextChanged), bar);
    g_signal_connect(bar->bar, "notify::search-mode-enabled", G_CALLBACK(ModeChanged), bar);
    g_signal_connect(window->widget, "event", G_CALLBACK(WindowEvent), bar);
    return TRUE;
}

BOOL ShowFindBar(HWND window)
{
    FindBar* bar = FindBarOf(window);
    if (!bar)
        return FALSE;
    gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(bar->bar), TRUE);
    // The key that showed the bar is still to be released, and goes to an entry that has a window.
    gtk_widget_realize(bar->entry);
    gtk_widget_grab_focus(bar->entry);
    gtk_editable_select_region(GTK_EDITABLE(bar->entry), 0, -1);
    return TRUE;
}

BOOL IsFindBarShown(HWND window)
{
    FindBar* bar = FindBarOf(window);
    return bar && gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(bar->bar));
}

BOOL SetFindBarNote(HWND window, const char* utf8)
{
    FindBar* bar = FindBarOf(window);
    if (!bar)
        return FALSE;
    gtk_label_set_text(GTK_LABEL(bar->note), ValidUtf8(utf8 ? utf8 : "").c_str());
    return TRUE;
}
