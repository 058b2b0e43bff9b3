#include "platform/window/CMeasuringDC.h"

#include <cairo.h>

#include "platform/device/CairoBackend.h"
#include "platform/device/FontEngine.h"
#include "platform/window/PaintContext.h"

namespace {

// Made by a thread's first measuring context and kept until the thread ends: fontconfig's
// configuration is loaded once a thread.
FontEngine& ThreadFonts()
{
    thread_local std::unique_ptr<FontEngine> fonts;
    if (!fonts)
        fonts = std::make_unique<FontEngine>();
    return *fonts;
}

}  // namespace

int MeasuringResolution()
{
    return ScreenLogPixelsY();
}

// A pixel to draw on, as measuring needs a cairo context but no picture.
struct CMeasuringDC::Surface {
    Surface() : image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), cr(cairo_create(image)) {}
    ~Surface()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(image);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    cairo_surface_t* image;
    cairo_t* cr;
};

CMeasuringDC::CMeasuringDC(int logPixelsY) : CMeasuringDC(ThreadFonts(), logPixelsY) {}

CMeasuringDC::CMeasuringDC(FontEngine& fonts, int logPixelsY)
    : surface_(std::make_unique<Surface>()), backend_(std::make_unique<CairoBackend>(surface_->cr, fonts, logPixelsY))
{
    Attach(CreateDeviceContext(*backend_));
}

CMeasuringDC::~CMeasuringDC()
{
    if (m_hDC)
        ::DeleteDC(Detach());
}
