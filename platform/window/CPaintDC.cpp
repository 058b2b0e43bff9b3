#include "platform/window/CPaintDC.h"

#include <map>
#include <memory>

#include "platform/device/CairoBackend.h"
#include "platform/device/FontEngine.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/CWnd.h"
#include "platform/window/PaintContext.h"
#include "platform/window/WindowFonts.h"
#include "platform/window/WindowHandle.h"

namespace {

std::map<HDC, cairo_t*> paintContexts;

}  // namespace

int ScreenLogPixelsY()
{
    GdkScreen* screen = gdk_screen_get_default();
    const double resolution = screen ? gdk_screen_get_resolution(screen) : -1.0;
    return resolution > 0 ? static_cast<int>(resolution + 0.5) : 96;
}

CPaintDC::CPaintDC(CWnd* wnd)
{
    cairo_t* cr = wnd && wnd->m_hWnd ? wnd->m_hWnd->paintContext : nullptr;
    if (!cr)
        return;
    backend_ = std::make_unique<CairoBackend>(cr, WindowFonts(), ScreenLogPixelsY());
    HDC dc = CreateDeviceContext(*backend_);
    paintContexts[dc] = cr;
    Attach(dc);
}

CPaintDC::~CPaintDC()
{
    if (m_hDC) {
        paintContexts.erase(m_hDC);
        ::DeleteDC(Detach());
    }
}

cairo_t* PaintContextOf(HDC dc)
{
    auto found = paintContexts.find(dc);
    return found == paintContexts.end() ? nullptr : found->second;
}
