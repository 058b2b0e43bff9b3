#include "platform/window/CClientDC.h"

#include <cairo.h>

#include "platform/device/CairoBackend.h"
#include "platform/window/PaintContext.h"
#include "platform/window/WindowFonts.h"

// A pixel to draw on, as measuring needs a cairo context but no picture.
struct CClientDC::Surface {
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

CClientDC::CClientDC(CWnd* /*wnd*/)
    : surface_(std::make_unique<Surface>()),
      backend_(std::make_unique<CairoBackend>(surface_->cr, WindowFonts(), ScreenLogPixelsY()))
{
    Attach(CreateDeviceContext(*backend_));
}

CClientDC::~CClientDC()
{
    if (m_hDC)
        ::DeleteDC(Detach());
}
