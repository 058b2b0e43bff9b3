#pragma once
// The test's own connection to the X server the window under test is on: finds top-level
// windows by title, closes them as a window manager would, reads the pointer's cursor, and moves
// and clicks the pointer for real through xdotool.

#include <cstdint>
#include <string>
#include <vector>

// Xlib's own header stays out: its macros clash with the test framework's names.
struct _XDisplay;

class XSession {
public:
    // Null display when there is none; Connected() says.
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool Connected() const { return display_ != nullptr; }

    // An X window id.
    using Window = unsigned long;

    // A mapped top-level window whose title is exactly title, or 0.
    Window FindShown(const std::string& title);
    // Asks the window to close (WM_DELETE_WINDOW), as the close button of a frame does.
    void Close(Window window);
    // The theme name of the cursor shown now ("pointer" for the hand), empty when unnamed.
    std::string CursorName();

    // The screen's pixels in the rectangle, row by row, each 0xRRGGBB; empty without a display.
    std::vector<std::uint32_t> Pixels(int x, int y, int width, int height);

    // Screen pixels; each returns once the X server has the events, false when xdotool failed.
    static bool MovePointer(int x, int y);
    static bool ClickPointer();
    // Two presses well inside the desktop's double-click time.
    static bool DoubleClickPointer();
    // Keys in xdotool's names ("Tab", "shift+Tab"), to the window under the pointer.
    static bool PressKeys(const std::string& keys);

private:
    _XDisplay* display_;
};
