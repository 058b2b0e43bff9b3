#include "tests/support/XSession.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <cstdlib>

namespace {

std::string TitleOf(Display* display, ::Window window)
{
    // GTK sets both; the UTF-8 one is the one it keeps current.
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

bool Run(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

}  // namespace

XSession::XSession() : display_(XOpenDisplay(nullptr))
{
    // Windows come and go while a session looks through them: one gone between the listing and
    // the question is no error. Every other error ends the process, as Xlib's own handler does.
    static const XErrorHandler standard = XSetErrorHandler(nullptr);
    XSetErrorHandler([](Display* display, XErrorEvent* error) {
        return error->error_code == BadWindow ? 0 : standard(display, error);
    });
}

XSession::~XSession()
{
    if (display_)
        XCloseDisplay(display_);
}

XSession::Window XSession::FindShown(const std::string& title)
{
    if (!display_)
        return 0;
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    // Without a window manager the top-level windows are the root's own children.
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable &&
            TitleOf(display_, children[i]) == title)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

void XSession::Close(Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}

std::string XSession::CursorName()
{
    if (!display_)
        return "";
    XFixesCursorImage* cursor = XFixesGetCursorImage(display_);
    if (!cursor)
        return "";
    std::string name;
    if (cursor->atom) {
        char* atomName = XGetAtomName(display_, cursor->atom);
        name = atomName;
        XFree(atomName);
    }
    XFree(cursor);
    return name;
}

std::vector<std::uint32_t> XSession::Pixels(int x, int y, int width, int height)
{
    std::vector<std::uint32_t> pixels;
    if (!display_ || width <= 0 || height <= 0)
        return pixels;
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row) & 0xFFFFFF));
    XDestroyImage(image);
    return pixels;
}

bool XSession::MovePointer(int x, int y)
{
    return Run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y));
}

bool XSession::ClickPointer()
{
    return Run("xdotool click 1");
}

bool XSession::DoubleClickPointer()
{
    return Run("xdotool click --repeat 2 --delay 60 1");
}

bool XSession::PressKeys(const std::string& keys)
{
    return Run("xdotool key " + keys);
}
