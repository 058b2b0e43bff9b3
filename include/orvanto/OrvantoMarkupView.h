#pragma once
/* OrvantoMarkupView: a GTK 3 widget showing Orvanto markup, scrollable (GtkScrollable) so that
 * a GtkScrolledWindow hosts it. Links turn hot-color and underlined under the pointer, which
 * then shows a hand; a click emits "activate-link" with the target, and unless a handler
 * returns TRUE the target is opened by the desktop's default handler. Outside a scrolled
 * window it sizes itself as a label does: naturally as wide as its widest line, and as tall as
 * its text at the width it gets.
 *
 * By keyboard it is a tab stop: Tab comes in at the view itself, drawn with the theme's focus,
 * and goes on from link to link in reading order before it leaves for the next widget; Shift+Tab
 * comes in at the last link and goes back the same way. The focused link is scrolled into view
 * and drawn as the hot link is, framed by dots; Enter or Space activates it as a click does. Up
 * and Down scroll by a line of the base text, Page Up and Page Down by the visible height less a
 * line, Home and End to the top and the bottom. Screen readers see a document (ATK's
 * document-text role) with its text in reading order (AtkText) and its links (AtkHypertext),
 * each with its target as URI and its range of the text, activatable, and told of as it takes
 * the focus.
 *
 * With "selectable" set, a press and drag selects text across runs and lines, drawn in the
 * theme's selection colour; Shift+click extends the selection, a double click selects a word, a
 * triple click a line, Ctrl+A all; a press on a link opens it only when it ends without a drag.
 * The selection is offered as the PRIMARY selection; Ctrl+C copies it to the CLIPBOARD as UTF-8,
 * lines joined by "\n". Ranges count characters of the text screen readers read.
 *
 * Properties: "markup" (gchar*, UTF-8), "format" (OrvantoMarkupViewFormat: the markup read as
 * Orvanto markup, the default, or as HTML, shown as browsers show it), "hot-color" (GdkRGBA, red
 * by default), "base-uri" (gchar*, NULL by default: the URI relative link targets resolve against
 * by RFC 3986, as a document's own URI or its folder's with a trailing slash), "selectable"
 * (gboolean, FALSE by default), and those of GtkScrollable. Signal: gboolean activate-link
 * (OrvantoMarkupView*, const gchar* target), the target resolved against base-uri when it is set. */

#include <gtk/gtk.h>

#include "orvanto/Export.h"

G_BEGIN_DECLS

#define ORVANTO_TYPE_MARKUP_VIEW (orvanto_markup_view_get_type())
G_DECLARE_FINAL_TYPE(OrvantoMarkupView, orvanto_markup_view, ORVANTO, MARKUP_VIEW, GtkWidget)

typedef enum {
    ORVANTO_MARKUP_VIEW_FORMAT_MARKUP,
    ORVANTO_MARKUP_VIEW_FORMAT_HTML,
} OrvantoMarkupViewFormat;

#define ORVANTO_TYPE_MARKUP_VIEW_FORMAT (orvanto_markup_view_format_get_type())
ORVANTO_API GType orvanto_markup_view_format_get_type(void);

/* Exported, which G_DECLARE_FINAL_TYPE's own declaration is not; the introspection scanner
 * takes it for a second function. */
#ifndef __GI_SCANNER__
ORVANTO_API GType orvanto_markup_view_get_type(void);
#endif
ORVANTO_API GtkWidget* orvanto_markup_view_new(const gchar* markup);
ORVANTO_API void orvanto_markup_view_set_markup(OrvantoMarkupView* view, const gchar* markup);
ORVANTO_API const gchar* orvanto_markup_view_get_markup(OrvantoMarkupView* view);
ORVANTO_API void orvanto_markup_view_set_format(OrvantoMarkupView* view, OrvantoMarkupViewFormat format);
ORVANTO_API OrvantoMarkupViewFormat orvanto_markup_view_get_format(OrvantoMarkupView* view);
ORVANTO_API void orvanto_markup_view_set_hot_color(OrvantoMarkupView* view, const GdkRGBA* color);
/* NULL or "" for none. */
ORVANTO_API void orvanto_markup_view_set_base_uri(OrvantoMarkupView* view, const gchar* base_uri);
ORVANTO_API const gchar* orvanto_markup_view_get_base_uri(OrvantoMarkupView* view);
/* Fills color with the colour of the hot link. */
ORVANTO_API void orvanto_markup_view_get_hot_color(OrvantoMarkupView* view, GdkRGBA* color);

ORVANTO_API void orvanto_markup_view_set_selectable(OrvantoMarkupView* view, gboolean selectable);
ORVANTO_API gboolean orvanto_markup_view_get_selectable(OrvantoMarkupView* view);
/* Selects characters [start, end) of the text, clamped to it; start == end selects nothing. */
ORVANTO_API void orvanto_markup_view_select_range(OrvantoMarkupView* view, int start, int end);
/* The selection in characters, start before end; returns whether anything is selected. */
ORVANTO_API gboolean orvanto_markup_view_get_selection(OrvantoMarkupView* view, int* start, int* end);
/* The selected text in UTF-8, to be freed with g_free; "" for none. */
ORVANTO_API gchar* orvanto_markup_view_get_selected_text(OrvantoMarkupView* view);
/* Puts the selected text on the CLIPBOARD, as Ctrl+C does. */
ORVANTO_API void orvanto_markup_view_copy_selection(OrvantoMarkupView* view);
/* Selects the next match of text (previous with backward) after the selection, by Unicode case
 * folding and wrapping around the text, and scrolls it into view; FALSE when there is none. */
ORVANTO_API gboolean orvanto_markup_view_find(OrvantoMarkupView* view, const gchar* text, gboolean backward);

G_END_DECLS
