#include "platform/device/ImageDevice.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/base/ReplacingFile.h"
#include "platform/device/ImageMemory.h"
#include "platform/device/PngWriter.h"

namespace {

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
    surface_ = CreateImageSurface(CAIRO_FORMAT_RGB24, width, height);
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

bool ImageDevice::CanWrite(std::string& reason) const
{
    if (Width() > 0 && Height() > 0)
        return true;
    reason = !error_.empty() ? error_ : "an image without pixels cannot be written as PNG";
    return false;
}

bool ImageDevice::WritePng(const std::string& path, std::string& reason) const
{
    if (!CanWrite(reason))
        return false;
    ReplacingFile file;
    if (!file.Open(path, reason))
        return false;
    if (!WritePng(file.File(), reason))
        return false;
    return file.Commit(reason);
}

bool ImageDevice::WritePng(std::FILE* stream, std::string& reason) const
{
    if (!CanWrite(reason))
        return false;
    cairo_surface_flush(surface_);
    const PixelRows image{cairo_image_surface_get_data(surface_), Width(), Height(),
                          cairo_image_surface_get_stride(surface_)};
    int error = WritePngFile(stream, image);
    errno = 0;
    if (!error && (std::fflush(stream) != 0 || std::ferror(stream)))
        error = errno ? errno : EIO;
    if (error) {
        reason = std::strerror(error);
        return false;
    }
    return true;
}
