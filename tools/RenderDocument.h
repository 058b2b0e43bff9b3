#pragma once
// The view's layout and painting, on an image instead of a window.

#include <optional>

#include "layout/CMarkupLayout.h"
#include "platform/base/Win32Types.h"
#include "platform/gdi/CDC.h"

// Lays markup, its bytes read in encoding by the format's reader, out as the view does in a client area of width x height: the base style, the
// client rectangle shrunk by 5 pixels on every side, default alignment 0. Returns the document
// height.
int LayOutAsView(CDC* dc, const CString& markup, TextEncoding encoding, int width, int height, CMarkupLayout& layout,
                 MarkupFormat format = MarkupFormat::Markup);

// Makes the link run under the document point hot, as the view's hover tracking would.
void HoverAsView(CMarkupLayout& layout, POINT point);

// Paints the client area as the view does at scroll position 0: all of it in the view's
// background colour (or in background), then the runs. A Windows-1252 document keeps the
// window's background below its band, as the demonstration's view shows it.
void PaintAsView(CDC* dc, CMarkupLayout& layout, int width, int height, int docHeight,
                 std::optional<COLORREF> background = {});
