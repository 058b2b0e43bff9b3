#pragma once
// The owner of a view that shows a file: it replaces the shown document when a link leads to
// another local document.

#include <string>

#include "platform/base/Win32Types.h"

class LinkFollower {
public:
    virtual ~LinkFollower() = default;
    // Shows the local document fileName, scrolled to its anchor fragment where it has one: in
    // the view's own window, or with newWindow in a window of its own.
    virtual void ShowLinkedDocument(const std::string& fileName, const std::string& fragment, bool newWindow) = 0;
    // The view is about to scroll to an anchor of its own document from scroll, a place Back
    // returns to.
    virtual void LeavingForAnchor(POINT scroll) = 0;
};
