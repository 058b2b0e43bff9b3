#include "platform/window/Clipboard.h"

#include <gtk/gtk.h>

namespace {

GtkClipboard* SetText(GdkAtom selection, const std::string& utf8)
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return nullptr;
    GtkClipboard* clipboard = gtk_clipboard_get_for_display(display, selection);
    gtk_clipboard_set_text(clipboard, utf8.data(), static_cast<gint>(utf8.size()));
    return clipboard;
}

}  // namespace

void CopyTextToClipboard(const std::string& utf8)
{
    // Kept by the desktop's clipboard manager, where there is one, once the program has gone.
    if (GtkClipboard* clipboard = SetText(GDK_SELECTION_CLIPBOARD, utf8))
        gtk_clipboard_store(clipboard);
}

void OfferPrimarySelection(const std::string& utf8)
{
    SetText(GDK_SELECTION_PRIMARY, utf8);
}
