#pragma once
/* The widget's way into the C++ interface: one document, in C. Text crosses in UTF-8. */

#include <cairo.h>
#include <gdk/gdk.h>
#include <glib.h>

G_BEGIN_DECLS

typedef struct MarkupDocument MarkupDocument;

/* One link of the laid-out document. */
typedef struct {
    const gchar* target; /* UTF-8 */
    /* Where its text stands in the document's text, in characters, end excluded. */
    int start;
    int end;
    /* The document rectangle of each line it stands on, top to bottom. */
    const GdkRectangle* lines;
    int line_count;
} MarkupLink;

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

/* The text of the last layout in reading order, UTF-8, a "\n" for each new line. It and the
 * links' strings and rectangles are the document's until its next layout. */
const gchar* markup_document_text(MarkupDocument* document);
int markup_document_link_count(MarkupDocument* document);
/* Link index in reading order; one with no text and no lines for an index that is no link. */
MarkupLink markup_document_link(MarkupDocument* document, int index);
/* The text height of the base style: a line's step when scrolling. */
int markup_document_line_height(MarkupDocument* document);
/* Makes link index the focused one, drawn as the hot link is; none for an index that is no
 * link. */
void markup_document_focus_link(MarkupDocument* document, int index);

/* Selecting and finding, in characters of the document's text. */
/* The place in the text nearest the document point. */
int markup_document_offset_at(MarkupDocument* document, int x, int y);
/* The word or the line holding offset, [*start, *end). */
void markup_document_word_at(MarkupDocument* document, int offset, int* start, int* end);
void markup_document_line_at(MarkupDocument* document, int offset, int* start, int* end);
/* The text of [start, end) in UTF-8, to be freed with g_free. */
gchar* markup_document_text_in(MarkupDocument* document, int start, int end);
/* Makes [start, end) the selection, painted under its text in color; returns whether anything
 * changed and then the area to repaint in changed. */
gboolean markup_document_select(MarkupDocument* document, int start, int end, GdkRectangle* changed);
void markup_document_get_selection(MarkupDocument* document, int* start, int* end);
void markup_document_set_selection_color(MarkupDocument* document, const GdkRGBA* color);
/* The first match of text (UTF-8) at or after from, or with backward the last before it,
 * wrapping around; Unicode case folding. */
gboolean markup_document_find(MarkupDocument* document, const gchar* text, int from, gboolean backward, int* start,
                              int* end);
/* The union of the rectangles of [start, end); an empty one for an empty range. */
GdkRectangle markup_document_range_bounds(MarkupDocument* document, int start, int end);

G_END_DECLS
