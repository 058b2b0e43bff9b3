#pragma once

#include "platform/CObArray.h"

// The laid-out document: runs owns every run in reading order, links refers to the runs that
// carry a link target, in the same order, and owns nothing.
class CMarkupLayout {
public:
    CMarkupLayout() = default;
    CMarkupLayout(const CMarkupLayout&) = delete;
    CMarkupLayout& operator=(const CMarkupLayout&) = delete;
    virtual ~CMarkupLayout();

    CObArray runs;
    CObArray links;
};
