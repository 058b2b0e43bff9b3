#include "tests/app/ProgramScreen.h"

#include <cairo.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <thread>

#include "demo/DemoResources.h"
#include "demo/Resource.h"
#include "platform/device/FontEngine.h"
#include "platform/resources/DialogUnits.h"
#include "platform/resources/Resources.h"

bool Ink(Rgb c)
{
    return c.r < 110 && c.g < 110 && c.b < 110;
}

bool Red(Rgb c)
{
    return c.r > 200 && c.g < 70 && c.b < 70;
}

Screenshot::Screenshot(Display* display)
{
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    width = attributes.width;
    height = attributes.height;
    image_ = XGetImage(display, root, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                       ZPixmap);
}

Rgb Screenshot::At(int x, int y) const
{
    const unsigned long pixel = XGetPixel(image_, x, y);
    return Rgb{static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
               static_cast<int>(pixel & 0xFF)};
}

bool Screenshot::Black(int x, int y) const
{
    const Rgb c = At(x, y);
    return c.r == 0 && c.g == 0 && c.b == 0;
}

int Screenshot::Count(const RECT& area, const ColorTest& test) const
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += test(At(x, y)) ? 1 : 0;
    return count;
}

void Screenshot::WritePng(const char* path, const RECT& area) const
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, area.right - area.left, area.bottom - area.top);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const Rgb c = At(x, y);
            data[(y - area.top) * stride + (x - area.left)] = static_cast<std::uint32_t>((c.r << 16) | (c.g << 8) | c.b);
        }
    cairo_surface_mark_dirty(surface);
    cairo_surface_write_to_png(surface, path);
    cairo_surface_destroy(surface);
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

RECT MainDialogItemRect(int id)
{
    SetProgramResources(&DemoResources());
    FontEngine fonts;
    const DialogTemplate* dialog = FindDialogTemplate(IDD_ORVANTO2_DIALOG);
    const DialogBaseUnits base = DialogFontBaseUnits(fonts, *dialog);
    for (int i = 0; i < dialog->itemCount; ++i) {
        if (dialog->items[i].id == id)
            return DialogItemRect(dialog->items[i], base);
    }
    return RECT{};
}

std::optional<ViewOnScreen> FindView(const Screenshot& shot)
{
    for (int y = 1; y + 5 < shot.height; ++y) {
        int run = 0;
        for (int x = 0; x < shot.width; ++x) {
            run = shot.Black(x, y) ? run + 1 : 0;
            if (run < 200 || shot.Black(x - 100, y - 1) || shot.Black(x - 100, y + 5))
                continue;
            const int left = x - run + 1;
            int bottom = y;
            while (bottom + 1 < shot.height && shot.Black(left, bottom + 1))
                ++bottom;
            int right = x;
            while (right + 1 < shot.width && shot.Black(right + 1, y))
                ++right;
            if (bottom - y < 100)
                return std::nullopt;
            const RECT placeholder = MainDialogItemRect(IDC_PLACEHOLDER);
            return ViewOnScreen{RECT{left + 1, y + 1, right, bottom},
                                POINT{left - placeholder.left, y - placeholder.top}};
        }
    }
    return std::nullopt;
}

std::vector<RECT> LinesOf(const Screenshot& shot, const RECT& area, const ColorTest& test)
{
    std::vector<RECT> lines;
    bool inLine = false;
    for (int y = area.top; y < area.bottom; ++y) {
        int left = -1;
        int right = -1;
        for (int x = area.left; x < area.right; ++x) {
            if (test(shot.At(x, y))) {
                if (left < 0)
                    left = x;
                right = x + 1;
            }
        }
        if (left >= 0 && !inLine)
            lines.push_back(RECT{left, y, right, y + 1});
        if (left >= 0) {
            RECT& line = lines.back();
            line.left = std::min<LONG>(line.left, left);
            line.right = std::max<LONG>(line.right, right);
            line.bottom = y + 1;
        }
        inLine = left >= 0;
    }
    return lines;
}

std::optional<int> WaitForExit(pid_t pid)
{
    int status = 0;
    pid_t done = 0;
    WaitFor([&] { return (done = waitpid(pid, &status, WNOHANG)) == pid; });
    if (done != pid || !WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status);
}
