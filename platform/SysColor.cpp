#include "platform/SysColor.h"

#include <gtk/gtk.h>

namespace {

constexpr COLORREF kFixedButtonFace = RGB(0xC0, 0xC0, 0xC0);

BYTE Channel(double value)
{
    return static_cast<BYTE>(value * 255.0 + 0.5);
}

COLORREF ThemeDialogBackground()
{
    if (!gdk_display_get_default())
        return kFixedButtonFace;
    GtkWidget* dialog = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GdkRGBA colour;
    const bool found = gtk_style_context_lookup_color(gtk_widget_get_style_context(dialog), "theme_bg_color", &colour);
    gtk_widget_destroy(dialog);
    return found ? RGB(Channel(colour.red), Channel(colour.green), Channel(colour.blue)) : kFixedButtonFace;
}

}  // namespace

COLORREF GetSysColor(int index)
{
    switch (index) {
    case COLOR_BTNFACE:
        return ThemeDialogBackground();
    case COLOR_WINDOW:
        return RGB(255, 255, 255);
    default:
        return 0;
    }
}
