#pragma once
// What a window shows, for screen readers: a window owner that implements this is exposed
// through the desktop's accessibility interfaces as a read-only document with links.

#include "platform/base/CString.h"
#include "platform/base/TextEncoding.h"
#include "platform/base/Win32Types.h"

class AccessibleContent {
public:
    struct Link {
        // Byte positions in AccessibleText(), end excluded.
        int start;
        int end;
        CString target;
    };

    virtual ~AccessibleContent() = default;

    // The text in reading order, in AccessibleEncoding().
    virtual CString AccessibleText() = 0;
    // What the text and the link targets are in: the shown document's encoding.
    virtual TextEncoding AccessibleEncoding() = 0;
    // The links in reading order: how many, and one of them (0 <= link < the count).
    virtual int AccessibleLinkCount() = 0;
    virtual Link AccessibleLink(int link) = 0;
    // The link that has the keyboard focus, -1 for none.
    virtual int AccessibleFocusedLink() = 0;
    // Opens the link as the user would.
    virtual void ActivateAccessibleLink(int link) = 0;
};

// Tells screen readers that the focused link of the window changed.
void NotifyAccessibleFocus(HWND hWnd);
