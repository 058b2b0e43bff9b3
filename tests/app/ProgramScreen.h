#pragma once
// What a test sees of the running program on its X server: the screen's pixels, the main
// dialog's view found by its one-pixel black frame, the lines of text drawn in it, and the
// program's end.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "platform/base/Win32Types.h"

struct Rgb {
    int r, g, b;
};

using ColorTest = std::function<bool(Rgb)>;

// Text in black or a dark colour, antialiased edges included.
bool Ink(Rgb c);
// The hot link's red.
bool Red(Rgb c);

// The whole screen at the moment it is made.
class Screenshot {
public:
    explicit Screenshot(Display* display);
    ~Screenshot() { XDestroyImage(image_); }
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    Rgb At(int x, int y) const;
    bool Black(int x, int y) const;
    // The pixels of area that pass the test.
    int Count(const RECT& area, const ColorTest& test) const;
    // The area as a PNG image at path.
    void WritePng(const char* path, const RECT& area) const;

    int width = 0;
    int height = 0;

private:
    XImage* image_;
};

// Polls until done() holds, for at most the limit; says whether it did.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::milliseconds(5000));

// The rectangle of a control of the main dialog's template, in the dialog's client pixels.
RECT MainDialogItemRect(int id);

// Where the main dialog's view is on the screen.
struct ViewOnScreen {
    // The view's client area, inside its frame.
    RECT client;
    // The dialog's client origin, from the placeholder's place in the template.
    POINT dialogOrigin;
};

// The view's frame: a black line at least 200 pixels long with light above and inside it, unlike
// the bare screen's black, and at least 100 pixels tall.
std::optional<ViewOnScreen> FindView(const Screenshot& shot);

// The rows of area holding pixels that pass the test, grouped into lines, top to bottom, each the
// bounds of those pixels.
std::vector<RECT> LinesOf(const Screenshot& shot, const RECT& area, const ColorTest& test);

// The exit status of the child pid once it has ended (waiting at most a few seconds); nullopt
// while it runs or when a signal ended it.
std::optional<int> WaitForExit(pid_t pid);
