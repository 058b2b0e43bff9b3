#include "platform/device/ImageDevice.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

struct PngSink {
    std::FILE* file = nullptr;
    int error = 0;
};

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length)
{
    auto* sink = static_cast<PngSink*>(closure);
    if (std::fwrite(data, 1, length, sink->file) != length) {
        sink->error = errno ? errno : EIO;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

std::string SizeRefusal(int width, int height)
{
    return "an image of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels is larger than the limit of " + std::to_string(ImageDevice::kMaxSide) +
           " pixels a side and " + std::to_string(ImageDevice::kMaxPixels) + " pixels in all";
}

}  // namespace

ImageDevice::ImageDevice(FontEngine& fonts, int width, int height, int logPixelsY)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width > kMaxSide || height > kMaxSide || static_cast<long long>(width) * height > kMaxPixels) {
        error_ = SizeRefusal(width, height);
        width = height = 0;
    }
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        error_ = cairo_status_to_string(cairo_surface_status(surface_));
        cairo_surface_destroy(surface_);
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 0, 0);
    }
    cr_ = cairo_create(surface_);
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    backend_ = std::make_unique<CairoBackend>(cr_, fonts, logPixelsY);
}

ImageDevice::~ImageDevice()
{
    backend_.reset();
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

int ImageDevice::Width() const
{
    return cairo_image_surface_get_width(surface_);
}

int ImageDevice::Height() const
{
    return cairo_image_surface_get_height(surface_);
}

const std::string& ImageDevice::Error() const
{
    return error_;
}

DeviceBackend& ImageDevice::Backend()
{
    return *backend_;
}

HDC ImageDevice::CreateDC()
{
    return CreateDeviceContext(*backend_);
}

bool ImageDevice::WritePng(const std::string& path, std::string& reason) const
{
    if (Width() == 0 || Height() == 0) {
        reason = !error_.empty() ? error_ : "an image without pixels cannot be written as PNG";
        return false;
    }
    cairo_surface_flush(surface_);
    PngSink sink;
    sink.file = std::fopen(path.c_str(), "wb");
    if (!sink.file) {
        reason = std::strerror(errno);
        return false;
    }
    errno = 0;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface_, WriteToFile, &sink);
    const bool closed = std::fclose(sink.file) == 0;
    if (!closed && !sink.error)
        sink.error = errno ? errno : EIO;
    if (sink.error) {
        reason = std::strerror(sink.error);
        return false;
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        reason = cairo_status_to_string(status);
        return false;
    }
    return true;
}
