#include "platform/gdi/SysColor.h"

namespace {

SysColorSource desktopSource = nullptr;

}  // namespace

COLORREF GetSysColor(int index)
{
    COLORREF colour = 0;
    if (desktopSource && desktopSource(index, &colour))
        return colour;
    switch (index) {
    case COLOR_BTNFACE:
        return RGB(0xC0, 0xC0, 0xC0);
    case COLOR_WINDOW:
        return RGB(255, 255, 255);
    case COLOR_HIGHLIGHT:
        return RGB(173, 214, 255);
    default:
        return 0;
    }
}

void SetSysColorSource(SysColorSource source)
{
    desktopSource = source;
}
