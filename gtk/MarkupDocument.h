#pragma once
/* The widget's way into the C++ interface: one document, in C. Text crosses in UTF-8. */

#include <cairo.h>
#include <gdk/gdk.h>
#include <glib.h>

G_BEGIN_DECLS

typedef struct MarkupDocument MarkupDocument;

MarkupDocument* markup_document_new(void);
void markup_document_free(MarkupDocument* document);
void markup_document_set_markup(MarkupDocument* document, const gchar* utf8);
/* Returns the document height. */
int markup_document_layout(MarkupDocument* document, int width, int height, int dpi);
/* Lays the document out as the view of no height: the height of the text at width, margins
 * included, and the width of its widest line when nothing wraps. */
int markup_document_measure_height(MarkupDocument* document, int width, int dpi);
int markup_document_measure_width(MarkupDocument* document, int dpi);
void markup_document_paint(MarkupDocument* document, cairo_t* cr, const GdkRectangle* clip, const GdkRGBA* hot);
/* The target of the link under the point in UTF-8, to be freed with g_free; NULL off links. */
gchar* markup_document_link_at(MarkupDocument* document, int x, int y);
/* Makes the link under the point hot (with any: else none); returns whether a run changed and
 * then the area to repaint in changed. */
gboolean markup_document_set_hot(MarkupDocument* document, gboolean any, int x, int y, GdkRectangle* changed);

G_END_DECLS
