#include "platform/device/ImageDevice.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <png.h>

namespace {

struct PngSink {
    std::FILE* file = nullptr;
    int error = 0;
    std::string message;
};

void WriteToFile(png_structp png, png_bytep data, png_size_t length)
{
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, length, sink->file) != length) {
        sink->error = errno ? errno : EIO;
        png_error(png, "write failed");
    }
}

void FlushFile(png_structp png)
{
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    if (std::fflush(sink->file) != 0 && !sink->error)
        sink->error = errno ? errno : EIO;
}

void FailPng(png_structp png, png_const_charp message)
{
    auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
    sink->message = message;
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

// Rows of the surface as 8-bit RGB. zlib's fastest level without row filters: a page of text
// is mostly runs of one colour, which level 1 already packs about as well as the default level
// does with filters, in a quarter of the time. Nothing here owns anything, so the error jump
// leaves nothing behind.
bool EncodePng(cairo_surface_t* surface, PngSink& sink)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, FailPng, IgnorePngWarning);
    if (!png) {
        sink.message = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        if (sink.message.empty())
            sink.message = "out of memory";
        return false;
    }
    png_set_write_fn(png, &sink, WriteToFile, FlushFile);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    // A pixel of the surface is a native 32-bit word 0xXXRRGGBB.
    if (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        png_write_row(png, data + static_cast<std::ptrdiff_t>(y) * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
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
    const bool encoded = EncodePng(surface_, sink);
    const bool closed = std::fclose(sink.file) == 0;
    if (!closed && !sink.error)
        sink.error = errno ? errno : EIO;
    if (sink.error) {
        reason = std::strerror(sink.error);
        return false;
    }
    if (!encoded) {
        reason = sink.message;
        return false;
    }
    return true;
}
