#pragma once
// An image to lay out and paint on without a window, written out as PNG.

#include <cstdio>
#include <memory>
#include <string>

#include <cairo.h>

#include "platform/device/CairoBackend.h"
#include "platform/device/FontEngine.h"
#include "platform/gdi/Gdi.h"

class ImageDevice {
public:
    // Larger images are refused: their pixels alone would take more than a gigabyte.
    static constexpr int kMaxSide = 32767;
    static constexpr long long kMaxPixels = 1LL << 26;

    // An opaque white image; a negative width or height counts as 0, and a refused size gives
    // an image of 0 x 0 pixels with Error() saying why. fonts must outlive the device.
    ImageDevice(FontEngine& fonts, int width, int height, int logPixelsY = 96);
    ~ImageDevice();
    ImageDevice(const ImageDevice&) = delete;
    ImageDevice& operator=(const ImageDevice&) = delete;

    int Width() const;
    int Height() const;
    // Why the image is not of the size asked; empty when it is.
    const std::string& Error() const;
    DeviceBackend& Backend();
    // A new device context painting into the image; the caller owns it (a CDC that attaches it
    // deletes it), and it must not outlive the device.
    HDC CreateDC();
    // Writes the image as PNG; on failure returns false and says why in reason.
    bool WritePng(const std::string& path, std::string& reason) const;
    // Writes it as PNG onto an open stream, which is flushed and left open.
    bool WritePng(std::FILE* stream, std::string& reason) const;

private:
    // False with the reason when there is nothing to write.
    bool CanWrite(std::string& reason) const;

    std::string error_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::unique_ptr<CairoBackend> backend_;
};
