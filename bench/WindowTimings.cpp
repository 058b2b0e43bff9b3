// window-timings PROGRAM [MIB] [ROUNDS] [OPTION]: the program's window with a long file, on the X server of
// DISPLAY (see scripts/window-timings.sh): the time from the start to the first text in the view,
// and the longest wait of a wheel notch, from the X server's event to the view's pixels moving,
// during a reload of the file and during a resize, each a second long after its cause. OPTION
// (such as --encoding=windows-1252) goes to the program before the file.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ProgramScreen.h"
#include "tests/support/XSession.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

std::string Pixels(Display* display, const RECT& area)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.left, area.top,
                              static_cast<unsigned>(area.right - area.left), static_cast<unsigned>(area.bottom - area.top),
                              AllPlanes, ZPixmap);
    std::string bytes(image->data, static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(image->height));
    XDestroyImage(image);
    return bytes;
}

// A notch (button 4 up, 5 down) where the pointer is; the time until the area's pixels change,
// or nullopt after two seconds.
std::optional<double> Notch(Display* display, const RECT& area, unsigned button)
{
    const std::string before = Pixels(display, area);
    const Clock::time_point sent = Clock::now();
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XFlush(display);
    while (Clock::now() - sent < std::chrono::seconds(2)) {
        if (Pixels(display, area) != before)
            return Milliseconds(Clock::now() - sent);
    }
    return std::nullopt;
}

// Notches down and up for a second from now: the longest wait, -1 for a notch never answered.
double LongestNotch(Display* display, const RECT& area)
{
    double longest = 0;
    const Clock::time_point start = Clock::now();
    for (unsigned button = 5; Clock::now() - start < std::chrono::seconds(1); button = button == 5 ? 4 : 5) {
        const std::optional<double> wait = Notch(display, area, button);
        if (!wait)
            return -1;
        longest = std::max(longest, *wait);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return longest;
}

// Numbered lines, so that a scrolled view looks different.
// Numbered lines, or with oneParagraph the same words in one paragraph without a tag.
std::string LongMarkup(std::size_t bytes, bool oneParagraph)
{
    std::string markup;
    markup.reserve(bytes + 32);
    for (int line = 1; markup.size() < bytes; ++line)
        markup += "line " + std::to_string(line) + (oneParagraph ? " " : "<br>");
    return markup;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: window-timings PROGRAM [MIB] [ROUNDS] [OPTION]\n");
        return 2;
    }
    const std::string program = argv[1];
    const std::size_t mib = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 16;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
    const std::string option = argc > 4 ? argv[4] : "";
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window-timings: no X display\n");
        return 1;
    }
    XSession x;
    char pattern[] = "/tmp/window-timings-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    const std::string dir = pattern;
    const std::string path = dir + "/long.markup";
    const char* paragraph = std::getenv("PARAGRAPH");
    const std::string markup = LongMarkup(mib << 20, paragraph && *paragraph == '1');
    std::printf("%zu MiB, %d rounds: first text ms, longest notch ms during a reload, during a resize\n", mib, rounds);
    for (int round = 0; round < rounds; ++round) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << markup;
        XSession::MovePointer(1000, 740);
        const std::string config = "XDG_CONFIG_HOME=" + dir + "/config";
        std::vector<std::string> environment{config};
        for (char** variable = environ; *variable; ++variable)
            environment.emplace_back(*variable);
        std::vector<char*> envp;
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::vector<char*> args{const_cast<char*>(program.c_str())};
        if (!option.empty())
            args.push_back(const_cast<char*>(option.c_str()));
        args.push_back(const_cast<char*>(path.c_str()));
        args.push_back(nullptr);
        pid_t pid = 0;
        const Clock::time_point start = Clock::now();
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, args.data(), envp.data()) != 0)
            return 1;
        std::optional<ViewOnScreen> view;
        double firstText = -1;
        while (Clock::now() - start < std::chrono::seconds(30)) {
            const Screenshot shot(display);
            view = FindView(shot);
            if (view && !LinesOf(shot, view->client, Ink).empty()) {
                firstText = Milliseconds(Clock::now() - start);
                break;
            }
        }
        if (firstText < 0) {
            std::fprintf(stderr, "window-timings: no text shown\n");
            kill(pid, SIGKILL);
            return 1;
        }
        const XSession::Window window = x.FindShown("long.markup - Orvanto");
        const RECT& client = view->client;
        const RECT area{client.left + 2, client.top + 2, client.left + 200, client.top + 150};
        XSession::MovePointer(client.left + 50, client.top + 50);
        // Past the whole first layout; a device's first smooth scroll event may carry no distance.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        Notch(display, area, 4);
        Notch(display, area, 5);
        Notch(display, area, 4);

        // The same first screen, so that only the notches move pixels.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << markup << "<br>";
        const double reload = LongestNotch(display, area);
        std::this_thread::sleep_for(std::chrono::seconds(2));

        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        XResizeWindow(display, window, static_cast<unsigned>(attributes.width + 120),
                      static_cast<unsigned>(attributes.height + 80));
        XFlush(display);
        const double resize = LongestNotch(display, area);
        std::printf("round %d: %.0f %.1f %.1f\n", round + 1, firstText, reload, resize);
        std::fflush(stdout);
        x.Close(window);
        if (!WaitForExit(pid)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    std::system(("rm -rf '" + dir + "'").c_str());
    XCloseDisplay(display);
    return 0;
}
