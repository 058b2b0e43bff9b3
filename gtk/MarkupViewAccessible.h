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

/* What the accessible asks of the widget: its laid-out document, and a link activated as a click
 * on it does. */
MarkupDocument* markup_view_document(OrvantoMarkupView* view);
void markup_view_activate(OrvantoMarkupView* view, int link);

G_END_DECLS
