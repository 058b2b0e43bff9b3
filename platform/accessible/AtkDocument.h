#pragma once
// A widget as a read-only document for screen readers: its text as shown (AtkText: every
// granularity, extents, attributes, a caret, one selection) and its links (AtkHypertext), each link an object
// of its own, child of the widget's, with its target, its text as its name, its runs' bounds as
// its extents, the keyboard focus and one action, activate. Unnamed, the document takes its
// window's title as its name.

#include <gtk/gtk.h>

#include <memory>

#include "platform/accessible/AccessibleDocument.h"

// The document a widget shows now; nullptr for none.
using AccessibleDocumentOf = std::unique_ptr<AccessibleDocument> (*)(GtkWidget* widget);

// Gives the widgets of klass (and of its subclasses) that accessible object, reading
// documentOf(widget) at each question. Call it from the class's class_init.
void SetAtkDocument(GtkWidgetClass* klass, AccessibleDocumentOf documentOf);
// Tells screen readers that link focused (-1: none) of accessible's document has the keyboard
// focus now; does nothing for an accessible object SetAtkDocument did not give.
void NotifyAtkFocusedLink(AtkObject* accessible, int focused);
// Tells screen readers that the caret of accessible's document moved to caret.
void NotifyAtkCaretMoved(AtkObject* accessible, int caret);
// Tells screen readers that the selection of accessible's document changed.
void NotifyAtkSelectionChanged(AtkObject* accessible);
// Tells screen readers that accessible's document was replaced or laid out anew: its text
// removed and inserted whole, what it shows changed, its name perhaps too.
void NotifyAtkDocumentReplaced(AtkObject* accessible);
