#include "platform/window/ThemeColors.h"

#include <gtk/gtk.h>

#include "platform/gdi/ColorContrast.h"
#include "platform/gdi/SysColor.h"

namespace {

BYTE Channel(double value)
{
    return static_cast<BYTE>(value * 255.0 + 0.5);
}

}  // namespace

bool ThemeSysColor(int index, COLORREF* colour)
{
    if ((index != COLOR_BTNFACE && index != COLOR_HIGHLIGHT) || !gdk_display_get_default())
        return false;
    GtkWidget* dialog = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GdkRGBA background;
    const bool found = gtk_style_context_lookup_color(gtk_widget_get_style_context(dialog),
                                                      index == COLOR_BTNFACE ? "theme_bg_color"
                                                                             : "theme_selected_bg_color",
                                                      &background);
    gtk_widget_destroy(dialog);
    if (!found)
        return false;
    const COLORREF face = RGB(Channel(background.red), Channel(background.green), Channel(background.blue));
    // The program's text is black on this colour, whatever the theme's own text colour is: a
    // dark theme's face, or a dark selection, would leave it unreadable, so such a theme keeps
    // the light default.
    if (ContrastRatio(face, RGB(0, 0, 0)) < kReadableContrast)
        return false;
    *colour = face;
    return true;
}
