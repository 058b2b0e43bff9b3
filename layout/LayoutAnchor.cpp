#include "layout/LayoutAnchor.h"

const LayoutAnchor* FindLayoutAnchor(const std::vector<LayoutAnchor>& anchors, const CString& name)
{
    for (const LayoutAnchor& anchor : anchors) {
        if (anchor.name == name)
            return &anchor;
    }
    return nullptr;
}
