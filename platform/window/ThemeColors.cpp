#include "platform/window/ThemeColors.h"

#include <gtk/gtk.h>

#include "platform/gdi/SysColor.h"

namespace {

BYTE Channel(double value)
{
    return static_cast<BYTE>(value * 255.0 + 0.5);
}

}  // namespace

bool ThemeSysColor(int index, COLORREF* colour)
{
    if (index != COLOR_BTNFACE || !gdk_display_get_default())
        return false;
    GtkWidget* dialog = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GdkRGBA background;
    const bool found =
        gtk_style_context_lookup_color(gtk_widget_get_style_context(dialog), "theme_bg_color", &background);
    gtk_widget_destroy(dialog);
    if (found)
        *colour = RGB(Channel(background.red), Channel(background.green), Channel(background.blue));
    return found;
}
