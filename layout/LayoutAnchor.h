#pragma once

#include <vector>

#include "platform/base/CString.h"

// A place in the laid-out document that a "#name" link leads to: an HTML id or <a name>.
struct LayoutAnchor {
    CString name;
    // Document pixels: the top of the line the anchor stands on.
    int top;
};

// The first anchor named name, as a browser takes the first element with an id; null for none.
const LayoutAnchor* FindLayoutAnchor(const std::vector<LayoutAnchor>& anchors, const CString& name);
