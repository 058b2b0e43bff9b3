#pragma once
// Inside the window layer: the widget a view paints on, whose accessible object reads the view's
// AccessibleContent when its owner has one.

#include <gtk/gtk.h>

#include "platform/base/Win32Types.h"

// A drawing area for the view of hWnd.
GtkWidget* NewViewArea(HWND hWnd);
