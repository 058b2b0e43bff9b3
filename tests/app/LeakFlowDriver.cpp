// leak-flow-driver SECONDS COMMAND...: starts the program by COMMAND (the program under a leak
// checker, say) and takes it through its window flow as a user would: hovers over each
// demonstration link for SECONDS in all, checking that it turns red with the hand, clicks the
// first one (on a desktop without handlers: a message box, which it checks and closes) and
// closes the dialog. Exits with the program's exit status, or 2 when the flow went wrong.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "demo/DemoResources.h"
#include "demo/MainView.h"
#include "model/CTextRun.h"
#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "platform/gdi/CDC.h"
#include "tests/support/XSession.h"
#include "tools/RenderDocument.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Under a leak checker everything is many times slower.
constexpr seconds kPatience{240};

pid_t program = 0;
int programStatus = 0;
bool programEnded = false;

bool ProgramEnded()
{
    if (!programEnded && waitpid(program, &programStatus, WNOHANG) == program)
        programEnded = true;
    return programEnded;
}

// Gives up early when the program has gone.
bool WaitFor(const std::function<bool()>& done, seconds limit = kPatience)
{
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (done())
            return true;
        if (ProgramEnded())
            break;
        std::this_thread::sleep_for(milliseconds(100));
    }
    return done();
}

class ScreenReader {
public:
    ScreenReader() : display_(XOpenDisplay(nullptr)) {}
    ~ScreenReader()
    {
        if (display_)
            XCloseDisplay(display_);
    }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    bool Connected() const { return display_ != nullptr; }

    // The client area of the view, inside its one-pixel black frame, once it shows ink.
    bool FindView(RECT& view)
    {
        XImage* image = Grab();
        if (!image)
            return false;
        bool found = false;
        for (int y = 1; y + 5 < image->height && !found; ++y) {
            int run = 0;
            for (int x = 0; x < image->width && !found; ++x) {
                run = Black(image, x, y) ? run + 1 : 0;
                // A frame's top line: light above and below it, unlike the black of the bare screen.
                if (run < 200 || Black(image, x - 100, y - 1) || Black(image, x - 100, y + 5))
                    continue;
                const int left = x - run + 1;
                int bottom = y;
                while (bottom + 1 < image->height && Black(image, left, bottom + 1))
                    ++bottom;
                int right = x;
                while (right + 1 < image->width && Black(image, right + 1, y))
                    ++right;
                if (bottom - y < 100)
                    break;
                view = RECT{left + 1, y + 1, right, bottom};
                found = true;
            }
        }
        XDestroyImage(image);
        return found && Count(view, [](int r, int g, int b) { return r < 110 && g < 110 && b < 110; }) > 0;
    }

    int Red(const RECT& area)
    {
        return Count(area, [](int r, int g, int b) { return r > 200 && g < 70 && b < 70; });
    }

private:
    XImage* Grab()
    {
        const Window root = DefaultRootWindow(display_);
        XWindowAttributes attributes;
        XGetWindowAttributes(display_, root, &attributes);
        return XGetImage(display_, root, 0, 0, static_cast<unsigned>(attributes.width),
                         static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    }

    static bool Black(XImage* image, int x, int y)
    {
        return x >= 0 && (XGetPixel(image, x, y) & 0xFFFFFF) == 0;
    }

    int Count(const RECT& area, const std::function<bool(int, int, int)>& test)
    {
        XImage* image = Grab();
        if (!image)
            return 0;
        int count = 0;
        for (int y = area.top; y < area.bottom && y < image->height; ++y)
            for (int x = area.left; x < area.right && x < image->width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                count += test(static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                              static_cast<int>(pixel & 0xFF))
                             ? 1
                             : 0;
            }
        XDestroyImage(image);
        return count;
    }

    Display* display_;
};

// The demonstration links' rectangles in the view before any scrolling, as the view lays them out.
std::vector<RECT> DemoLinks()
{
    SetProgramResources(&DemoResources());
    FontEngine fonts;
    const SIZE client = MainViewClientSize(fonts);
    ImageDevice image(fonts, 0, 0);
    CDC dc;
    dc.Attach(image.CreateDC());
    CMarkupLayout layout;
    LayOutAsView(&dc, kDemoMarkup, TextEncoding::Windows1252, client.cx, client.cy, layout);
    std::vector<RECT> links;
    for (int i = 0; i < layout.links.GetSize(); ++i)
        links.push_back(static_cast<CTextRun*>(layout.links.GetAt(i))->rect);
    return links;
}

bool Fail(const char* what)
{
    std::fprintf(stderr, "leak-flow-driver: %s\n", what);
    return false;
}

bool RunFlow(ScreenReader& screen, XSession& session, int hoverSeconds)
{
    RECT view{};
    if (!WaitFor([&] { return screen.FindView(view); }))
        return Fail("the program's view did not show");
    const std::vector<RECT> links = DemoLinks();
    if (links.size() != 2)
        return Fail("the demonstration does not have two links");
    const seconds each{hoverSeconds / static_cast<int>(links.size())};
    for (const RECT& link : links) {
        const RECT onScreen{view.left + link.left, view.top + link.top, view.left + link.right, view.top + link.bottom};
        const int x = (onScreen.left + onScreen.right) / 2;
        const int y = (onScreen.top + onScreen.bottom) / 2;
        const auto end = Clock::now() + each;
        if (!XSession::MovePointer(x, y))
            return Fail("xdotool failed");
        if (!WaitFor([&] { return screen.Red(onScreen) > 10 && session.CursorName() == "pointer"; }))
            return Fail("a link did not turn red with the hand");
        // Small moves within the link, so that the hover keeps working on fresh positions.
        for (int step = 0; Clock::now() < end; ++step) {
            if (!XSession::MovePointer(x + (step % 2 == 0 ? 1 : -1), y))
                return Fail("xdotool failed");
            std::this_thread::sleep_for(milliseconds(500));
        }
        const int off = view.right - 20;
        if (!XSession::MovePointer(off, y) || !WaitFor([&] { return screen.Red(onScreen) == 0; }))
            return Fail("a link stayed red");
    }
    const RECT first{view.left + links[0].left, view.top + links[0].top, view.left + links[0].right,
                     view.top + links[0].bottom};
    if (!XSession::MovePointer((first.left + first.right) / 2, (first.top + first.bottom) / 2) ||
        !WaitFor([&] { return session.CursorName() == "pointer"; }) || !XSession::ClickPointer())
        return Fail("could not click the first link");
    XSession::Window box = 0;
    if (!WaitFor([&] { return (box = session.FindShown("Orvanto2")) != 0; }))
        return Fail("no message box for the failed launch");
    session.Close(box);
    if (!WaitFor([&] { return session.FindShown("Orvanto2") == 0; }))
        return Fail("the message box did not close");
    const XSession::Window dialog = session.FindShown("Orvanto");
    if (!dialog)
        return Fail("the main dialog is gone");
    session.Close(dialog);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: leak-flow-driver SECONDS COMMAND...\n");
        return 2;
    }
    const int hoverSeconds = std::atoi(argv[1]);
    ScreenReader screen;
    XSession session;
    if (!screen.Connected() || !session.Connected()) {
        std::fprintf(stderr, "leak-flow-driver: no X display\n");
        return 2;
    }
    if (posix_spawnp(&program, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
        std::fprintf(stderr, "leak-flow-driver: cannot start %s\n", argv[2]);
        return 2;
    }
    const bool flowed = RunFlow(screen, session, hoverSeconds);
    if (!WaitFor(ProgramEnded, flowed ? kPatience : seconds(0))) {
        kill(program, SIGKILL);
        waitpid(program, &programStatus, 0);
        Fail("the program did not end");
        return 2;
    }
    if (!flowed)
        return 2;
    return WIFEXITED(programStatus) ? WEXITSTATUS(programStatus) : 2;
}
