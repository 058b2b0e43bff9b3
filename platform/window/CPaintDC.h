#pragma once
// MFC's paint device context: valid while the window handles WM_PAINT.

#include <memory>

#include "platform/gdi/CDC.h"

class CWnd;
class DeviceBackend;

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

private:
    std::unique_ptr<DeviceBackend> backend_;
};
