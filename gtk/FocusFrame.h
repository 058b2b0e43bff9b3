#pragma once
/* The frame that marks a focused link. */

#include <cairo.h>
#include <gdk/gdk.h>

G_BEGIN_DECLS

/* A dotted frame just inside rect (user space of cr, whole pixels), every other pixel inverted;
 * painting it twice takes it away. */
void paint_focus_frame(cairo_t* cr, const GdkRectangle* rect);

G_END_DECLS
