#include "platform/window/Clipboard.h"

#include <gtk/gtk.h>

BOOL SetClipboardText(const char* utf8)
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !utf8)
        return FALSE;
    GtkClipboard* clipboard = gtk_clipboard_get_for_display(display, GDK_SELECTION_CLIPBOARD);
    gtk_clipboard_set_text(clipboard, utf8, -1);
    // Kept by the desktop's clipboard manager, where there is one, once the program has gone.
    gtk_clipboard_store(clipboard);
    return TRUE;
}
