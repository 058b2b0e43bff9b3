#pragma once
// Lets a test watch what the window functions are asked to do, with or without a display.

#include "platform/base/Win32Types.h"
#include "platform/window/Messages.h"

class WindowObserver {
public:
    virtual ~WindowObserver() = default;
    // rect: null for the whole client area.
    virtual void Invalidated(HWND /*hWnd*/, const RECT* /*rect*/) {}
    virtual void TimerSet(HWND /*hWnd*/, UINT_PTR /*id*/, UINT /*milliseconds*/) {}
    // A modal dialog built from the template has just been shown.
    virtual void DialogShown(HWND /*dialog*/, UINT /*templateId*/) {}
    // A message box has just been shown with this title and text (UTF-8, as on the screen);
    // it stays until the user closes it.
    virtual void MessageBoxShown(const char* /*title*/, const char* /*text*/) {}
};

// Installs the observer (null removes it); returns the one installed before.
WindowObserver* SetWindowObserver(WindowObserver* observer);
// The observer installed now, or null.
WindowObserver* CurrentWindowObserver();
