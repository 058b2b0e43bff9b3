#include "platform/window/FocusRect.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/window/PaintContext.h"
#include "platform/window/WindowHandle.h"

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    cairo_t* cr = dc ? PaintContextOf(dc) : nullptr;
    if (!cr || !rect || rect->right <= rect->left || rect->bottom <= rect->top)
        return FALSE;
    const int left = rect->left + dc->origin.x;
    const int top = rect->top + dc->origin.y;
    const int right = rect->right + dc->origin.x;
    const int bottom = rect->bottom + dc->origin.y;
    cairo_save(cr);
    // The dots sit on one checkerboard of the device, so that frames of neighbouring runs match.
    auto dot = [cr](int x, int y) {
        if (((x + y) & 1) == 0)
            cairo_rectangle(cr, x, y, 1, 1);
    };
    for (int x = left; x < right; ++x) {
        dot(x, top);
        if (bottom - 1 > top)
            dot(x, bottom - 1);
    }
    for (int y = top + 1; y < bottom - 1; ++y) {
        dot(left, y);
        if (right - 1 > left)
            dot(right - 1, y);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_restore(cr);
    return TRUE;
}

BOOL DrawThemeFocus(HWND hWnd, HDC dc, const RECT* rect)
{
    cairo_t* cr = dc ? PaintContextOf(dc) : nullptr;
    if (!cr || !rect || !hWnd || !hWnd->client)
        return FALSE;
    GtkStyleContext* style = gtk_widget_get_style_context(hWnd->client);
    gtk_style_context_save(style);
    gtk_style_context_set_state(style, GtkStateFlags(gtk_style_context_get_state(style) | GTK_STATE_FLAG_FOCUSED));
    gtk_render_focus(style, cr, rect->left + dc->origin.x, rect->top + dc->origin.y, rect->right - rect->left,
                     rect->bottom - rect->top);
    gtk_style_context_restore(style);
    return TRUE;
}
