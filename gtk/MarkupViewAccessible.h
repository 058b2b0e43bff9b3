#pragma once
/* The widget for screen readers: a read-only document with its text (AtkText) and its links
 * (AtkHypertext), each link an object of its own that can be activated; the ATK objects are
 * platform/accessible's, over the widget's document. */

#include <gtk/gtk.h>

#include "gtk/MarkupDocument.h"
#include "orvanto/OrvantoMarkupView.h"

G_BEGIN_DECLS

/* Gives the widget class its accessible objects; from its class_init. */
void markup_view_accessible_set_up(GtkWidgetClass* widget_class);
/* Tells screen readers that link focused (-1: none) has the focus now. */
void markup_view_accessible_focus_link(AtkObject* accessible, int focused);
/* Tells screen readers that the caret moved to caret. */
void markup_view_accessible_caret_moved(AtkObject* accessible, int caret);
/* Tells screen readers that the selection changed. */
void markup_view_accessible_selection_changed(AtkObject* accessible);
/* Tells screen readers that the document was replaced or laid out anew. */
void markup_view_accessible_replaced(AtkObject* accessible);

/* What the accessible asks of the widget: its laid-out document, and a link activated as a click
 * on it does. */
MarkupDocument* markup_view_document(OrvantoMarkupView* view);
void markup_view_activate(OrvantoMarkupView* view, int link);
/* How far the document is scrolled, in pixels. */
void markup_view_scroll_offsets(OrvantoMarkupView* view, int* x, int* y);
/* The caret's place in the document's text; putting it there scrolls it into view, FALSE for no
 * place of the text. */
int markup_view_caret(OrvantoMarkupView* view);
gboolean markup_view_set_caret(OrvantoMarkupView* view, int offset);
/* The selection in characters of the document's text, *start before *end: FALSE when nothing is
 * selected or the view is not selectable. Selecting [start, end) as the user does (start == end
 * for none) fails in a view that is not selectable. */
gboolean markup_view_selection(OrvantoMarkupView* view, int* start, int* end);
gboolean markup_view_select(OrvantoMarkupView* view, int start, int end);

G_END_DECLS
