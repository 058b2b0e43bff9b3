#include "platform/window/CClientDC.h"

#include "platform/window/PaintContext.h"
#include "platform/window/WindowFonts.h"

CClientDC::CClientDC(CWnd* /*wnd*/) : CMeasuringDC(WindowFonts(), ScreenLogPixelsY()) {}
