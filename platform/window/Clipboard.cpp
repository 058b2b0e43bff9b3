#include "platform/window/Clipboard.h"

#include <gtk/gtk.h>

namespace {

void SetText(GdkAtom selection, const std::string& utf8)
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return;
    gtk_clipboard_set_text(gtk_clipboard_get_for_display(display, selection), utf8.data(),
                           static_cast<gint>(utf8.size()));
}

}  // namespace

void CopyTextToClipboard(const std::string& utf8)
{
    SetText(GDK_SELECTION_CLIPBOARD, utf8);
}

void OfferPrimarySelection(const std::string& utf8)
{
    SetText(GDK_SELECTION_PRIMARY, utf8);
}
