#pragma once
// The owner of a view that shows a file: it replaces the shown document when a link leads to
// another local document.

#include <string>

class LinkFollower {
public:
    virtual ~LinkFollower() = default;
    // Shows the local document fileName, scrolled to its anchor fragment where it has one: in
    // the view's own window, or with newWindow in a window of its own.
    virtual void ShowLinkedDocument(const std::string& fileName, const std::string& fragment, bool newWindow) = 0;
};
