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

/* A run of the text as shown: its place in the text in characters, its document rectangle and
 * its look. */
typedef struct {
    int start;
    int end;
    GdkRectangle rect;
    const gchar* family; /* UTF-8 */
    double points;
    gboolean bold;
    gboolean italic;
    gboolean underline;
    guint8 red;
    guint8 green;
    guint8 blue;
} MarkupTextRun;

/* The units of the text a reader steps by. */
typedef enum { MARKUP_UNIT_WORD, MARKUP_UNIT_SENTENCE, MARKUP_UNIT_LINE } MarkupUnit;

MarkupDocument* markup_document_new(void);
void markup_document_free(MarkupDocument* document);
void markup_document_set_markup(MarkupDocument* document, const gchar* utf8);
/* Reads the markup, now and from then on, as HTML or (FALSE, the default) as markup. */
void markup_document_set_html(MarkupDocument* document, gboolean html);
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

/* The text of the last layout as shown, in reading order, UTF-8, a "\n" where a line break ends a
 * line. It, the links' and runs' strings and rectangles and the starts of units are the
 * document's until its next layout. */
const gchar* markup_document_text(MarkupDocument* document);
int markup_document_link_count(MarkupDocument* document);
/* Link index in reading order; one with no text and no lines for an index that is no link. */
MarkupLink markup_document_link(MarkupDocument* document, int index);
/* How text outside every tag looks, as a run with no text. */
MarkupTextRun markup_document_base_style(void);
/* The runs that show text, in reading order; one with no text for an index that is no run. */
int markup_document_text_run_count(MarkupDocument* document);
MarkupTextRun markup_document_text_run(MarkupDocument* document, int index);
/* The document x of each character edge of text run index, one more than it has characters,
 * count of them in count; to be freed with g_free. NULL for an index that is no run. */
int* markup_document_character_edges(MarkupDocument* document, int index, int* count);
/* Where each unit starts in the text, in characters, ascending; count of them in count. */
const int* markup_document_text_starts(MarkupDocument* document, MarkupUnit unit, int* count);
/* The place in the text of the caret nearest the document point in a run, -1 off the runs. */
int markup_document_offset_at(MarkupDocument* document, int x, int y);
/* The document rectangle of a caret at offset, a pixel wide; FALSE without text. */
gboolean markup_document_caret_rect(MarkupDocument* document, int offset, GdkRectangle* rect);
/* The text height of the base style: a line's step when scrolling. */
int markup_document_line_height(MarkupDocument* document);
/* Makes link index the focused one, drawn as the hot link is; none for an index that is no
 * link. */
void markup_document_focus_link(MarkupDocument* document, int index);

/* Selecting and finding, in characters of the document's text. */
/* The place in the text nearest the document point, wherever it is. */
int markup_document_nearest_offset(MarkupDocument* document, int x, int y);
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
