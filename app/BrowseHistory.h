#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

// The documents a window went through by following links, each with the place it was scrolled
// to when it was left, as a browser's Back and Forward lists.
class CBrowseHistory {
public:
    struct Entry {
        CString fileName;
        POINT scroll{0, 0};
    };

    // current, scrolled to scroll, is left for another document: it goes onto the back list and
    // the forward list is dropped.
    void Leave(const CString& current, POINT scroll);
    bool CanGoBack() const { return !back_.empty(); }
    bool CanGoForward() const { return !forward_.empty(); }
    // The document to go back (forward) to; current goes onto the other list. Only while
    // CanGoBack (CanGoForward).
    Entry Back(const CString& current, POINT scroll);
    Entry Forward(const CString& current, POINT scroll);
    // Undoes the last Back or Forward when its document could not be shown again.
    void Undo(const Entry& shown, bool wentBack);

private:
    std::vector<Entry> back_;
    std::vector<Entry> forward_;
};
