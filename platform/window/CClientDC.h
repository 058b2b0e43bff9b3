#pragma once
// MFC's client-area device context, here for measuring outside WM_PAINT: it measures text as
// the window's paint device context does and draws nowhere.

#include <memory>

#include "platform/gdi/CDC.h"

class CWnd;
class ImageDevice;

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

private:
    std::unique_ptr<ImageDevice> device_;
};
