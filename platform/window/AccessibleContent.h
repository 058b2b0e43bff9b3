#pragma once
// What a window shows, for screen readers: a window owner that implements this is exposed
// through the desktop's accessibility interfaces as a read-only document with links, its text
// in UTF-8 and counted in characters.

#include "platform/accessible/AccessibleDocument.h"
#include "platform/base/Win32Types.h"

class AccessibleContent : public AccessibleDocument {
public:
    // The link that has the keyboard focus, -1 for none.
    virtual int AccessibleFocusedLink() = 0;
};

// Tells screen readers that the focused link of the window changed.
void NotifyAccessibleFocus(HWND hWnd);
// Tells screen readers that the window's caret moved.
void NotifyAccessibleCaret(HWND hWnd);
// Tells screen readers that the window's selection changed.
void NotifyAccessibleSelection(HWND hWnd);
// Tells screen readers that the window shows another document, or the same laid out anew.
void NotifyAccessibleContentReplaced(HWND hWnd);
