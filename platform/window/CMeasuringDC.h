#pragma once
// A device context for laying out on a thread other than the window's: it measures text as the
// window's paint does, in fonts of the calling thread's own (the window's fonts are its thread's
// alone) at the resolution given, which the window's thread reads with MeasuringResolution.

#include <memory>

#include "platform/gdi/CDC.h"

class DeviceBackend;
class FontEngine;

// The screen's resolution, as the window's paint measures at; only on the window's thread.
int MeasuringResolution();

class CMeasuringDC : public CDC {
public:
    explicit CMeasuringDC(int logPixelsY);
    ~CMeasuringDC() override;
    CMeasuringDC(const CMeasuringDC&) = delete;
    CMeasuringDC& operator=(const CMeasuringDC&) = delete;

protected:
    // Measures in fonts, which must outlive the context.
    CMeasuringDC(FontEngine& fonts, int logPixelsY);

private:
    struct Surface;

    std::unique_ptr<Surface> surface_;
    std::unique_ptr<DeviceBackend> backend_;
};
