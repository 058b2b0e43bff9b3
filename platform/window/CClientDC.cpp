#include "platform/window/CClientDC.h"

#include <gtk/gtk.h>

#include "platform/device/ImageDevice.h"
#include "platform/window/WindowFonts.h"

namespace {

// The screen's resolution as GTK reports it, 96 when it reports none, as paint contexts have.
int ScreenLogPixelsY()
{
    GdkScreen* screen = gdk_screen_get_default();
    const double resolution = screen ? gdk_screen_get_resolution(screen) : -1.0;
    return resolution > 0 ? static_cast<int>(resolution + 0.5) : 96;
}

}  // namespace

CClientDC::CClientDC(CWnd* /*wnd*/)
    : device_(std::make_unique<ImageDevice>(WindowFonts(), 0, 0, ScreenLogPixelsY()))
{
    Attach(device_->CreateDC());
}

CClientDC::~CClientDC()
{
    if (m_hDC)
        ::DeleteDC(Detach());
}
