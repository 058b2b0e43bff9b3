#pragma once
// Inside the window layer: the cairo context a paint device context draws on.

#include <cairo.h>

#include "platform/gdi/Gdi.h"

// Null for a device context that no CPaintDC opened.
cairo_t* PaintContextOf(HDC dc);
// The screen's resolution as GTK reports it, 96 when it reports none: what windows paint at.
int ScreenLogPixelsY();
