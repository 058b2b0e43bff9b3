#pragma once
// A top-level window's find bar: a search bar under the header bar with an entry and a note,
// hidden until shown. The owner hears the text as it is typed, Enter (Shift+Enter backwards)
// and the bar's closing (Escape or its close button).

#include <string>

#include "platform/base/Win32Types.h"

class FindBarOwner {
public:
    virtual ~FindBarOwner() = default;
    // utf8 is the entry's whole text after each change.
    virtual void FindTextChanged(const std::string& utf8) = 0;
    virtual void FindAgain(bool backward) = 0;
    virtual void FindBarClosed() = 0;
};

// Puts the bar above the window's client area; before the window is shown, once. owner must
// outlive the window.
BOOL CreateFindBar(HWND window, FindBarOwner* owner);
// Shows the bar and puts the focus in its entry, its text selected.
BOOL ShowFindBar(HWND window);
BOOL IsFindBarShown(HWND window);
// The short text beside the entry: how many matches, a wrap, none.
BOOL SetFindBarNote(HWND window, const char* utf8);
