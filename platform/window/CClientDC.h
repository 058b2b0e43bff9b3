#pragma once
// A device context for a window outside WM_PAINT: it measures text as the window's paint does,
// in the same fonts at the same resolution. The window shows only what its paint draws, so what
// is drawn here is not shown.

#include <memory>

#include "platform/gdi/CDC.h"

class CWnd;
class DeviceBackend;

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;

private:
    struct Surface;

    std::unique_ptr<Surface> surface_;
    std::unique_ptr<DeviceBackend> backend_;
};
