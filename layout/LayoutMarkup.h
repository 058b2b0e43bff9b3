#pragma once

#include <atomic>
#include <climits>
#include <vector>

#include "layout/LayoutAnchor.h"
#include "markup/MarkupFormat.h"
#include "model/CTextStyle.h"
#include "platform/base/CObArray.h"
#include "platform/base/CString.h"
#include "platform/base/TextEncoding.h"
#include "platform/base/Win32Types.h"
#include "platform/gdi/CDC.h"

// Fills the empty runs and links with the laid-out markup, its bytes read in encoding, centred
// vertically in layoutRect when it is shorter, and returns the document height: the bottom edge
// of the lowest run, or 0 when the markup yields no piece (then the device is not touched). The
// device reads text in encoding while the markup is laid out, and as before after. HTML is read by
// the HTML reader, whose anchors go to anchors (may be null), and is never centred.
int LayoutMarkup(CDC* dc, const CString& markup, TextEncoding encoding, const CTextStyle& baseStyle,
                 const RECT& layoutRect, int defaultAlignment, CObArray& runs, CObArray* links,
                 MarkupFormat format = MarkupFormat::Markup, std::vector<LayoutAnchor>* anchors = nullptr);

// How far a layout may go: it stops once a run reaches below stopBelow (at least the height of
// the layout's rectangle) or once cancelled (may be null, set from another thread) is true.
struct LayoutLimit {
    int stopBelow = INT_MAX;
    const std::atomic<bool>* cancelled = nullptr;
};

// LayoutMarkup, stopped as limit says: then *complete is false and the runs hold the lines
// above stopBelow as the whole layout places them (with the line the stop came in), the rest
// unread; the document is taller than the rectangle, so nothing is centred.
int LayoutMarkupUntil(CDC* dc, const CString& markup, TextEncoding encoding, const CTextStyle& baseStyle,
                      const RECT& layoutRect, int defaultAlignment, CObArray& runs, CObArray* links,
                      MarkupFormat format, std::vector<LayoutAnchor>* anchors, const LayoutLimit& limit,
                      bool* complete);
