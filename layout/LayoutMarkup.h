#pragma once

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
