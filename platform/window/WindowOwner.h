#pragma once
// What a window handle belongs to: it takes the window's messages and hears when the window has
// gone. The window functions know a handle's owner only through this.

#include "platform/base/Win32Types.h"

class WindowOwner {
public:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The handle has been deleted; the owner may delete itself.
    virtual void WindowDestroyed() = 0;

protected:
    ~WindowOwner() = default;
};
