#pragma once
// A device context for a window outside WM_PAINT: it measures text as the window's paint does,
// in the same fonts at the same resolution. The window shows only what its paint draws, so what
// is drawn here is not shown.

#include "platform/window/CMeasuringDC.h"

class CWnd;

class CClientDC : public CMeasuringDC {
public:
    explicit CClientDC(CWnd* wnd);
};
