#include "gtk/FocusFrame.h"

static void dot(cairo_t* cr, int x, int y)
{
    /* On one checkerboard, so that the frames of neighbouring lines match. */
    if (((x + y) & 1) == 0)
        cairo_rectangle(cr, x, y, 1, 1);
}

void paint_focus_frame(cairo_t* cr, const GdkRectangle* rect)
{
    if (rect->width <= 0 || rect->height <= 0)
        return;
    const int left = rect->x, top = rect->y;
    const int right = rect->x + rect->width, bottom = rect->y + rect->height;
    cairo_save(cr);
    cairo_new_path(cr);
    for (int x = left; x < right; ++x) {
        dot(cr, x, top);
        if (bottom - 1 > top)
            dot(cr, x, bottom - 1);
    }
    for (int y = top + 1; y < bottom - 1; ++y) {
        dot(cr, left, y);
        if (right - 1 > left)
            dot(cr, right - 1, y);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_restore(cr);
}
