#include "platform/device/VectorDevice.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include "platform/device/PdfLink.h"

namespace {

constexpr double kPointsPerInch = 72;
// Enough of the SVG's end to hold its closing tag.
constexpr size_t kTailHeld = 64;

}  // namespace

VectorDevice::VectorDevice(FontEngine& fonts, VectorFormat format, const std::string& path, double width,
                           double height, int logPixelsY)
{
    if (sink_.output.Open(path, error_))
        sink_.file = sink_.output.File();
    MakePage(fonts, format, width, height, logPixelsY);
}

VectorDevice::VectorDevice(FontEngine& fonts, VectorFormat format, std::FILE* stream, double width,
                           double height, int logPixelsY)
{
    sink_.file = stream;
    MakePage(fonts, format, width, height, logPixelsY);
}

void VectorDevice::MakePage(FontEngine& fonts, VectorFormat format, double width, double height, int logPixelsY)
{
    const double scale = kPointsPerInch / std::max(logPixelsY, 1);
    const double pageWidth = std::max(width, 0.0) * scale;
    const double pageHeight = std::max(height, 0.0) * scale;
    // Without a file the page is still made, on a stream that takes nothing, so that drawing
    // needs no checks.
    surface_ = format == VectorFormat::Pdf
                   ? cairo_pdf_surface_create_for_stream(Write, &sink_, pageWidth, pageHeight)
                   : cairo_svg_surface_create_for_stream(Write, &sink_, pageWidth, pageHeight);
    if (format == VectorFormat::Svg)
        cairo_svg_surface_set_document_unit(surface_, CAIRO_SVG_UNIT_PT);
    cr_ = cairo_create(surface_);
    cairo_scale(cr_, scale, scale);
    backend_ = std::make_unique<CairoBackend>(cr_, fonts, logPixelsY);
    if (format == VectorFormat::Svg) {
        sink_.holdsTail = true;
        text_ = std::make_unique<SvgTextLayer>(*backend_, fonts, scale);
    }
}

VectorDevice::~VectorDevice()
{
    text_.reset();
    backend_.reset();
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

cairo_status_t VectorDevice::Write(void* closure, const unsigned char* data, unsigned int length)
{
    auto* sink = static_cast<Sink*>(closure);
    if (!sink->file || sink->error)
        return CAIRO_STATUS_WRITE_ERROR;
    const char* bytes = reinterpret_cast<const char*>(data);
    if (!sink->holdsTail)
        return Put(*sink, bytes, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
    std::string& tail = sink->tail;
    tail.append(bytes, length);
    if (tail.size() <= kTailHeld)
        return CAIRO_STATUS_SUCCESS;
    const size_t ready = tail.size() - kTailHeld;
    const bool written = Put(*sink, tail.data(), ready);
    tail.erase(0, ready);
    return written ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

bool VectorDevice::Put(Sink& sink, const char* data, size_t length)
{
    if (std::fwrite(data, 1, length, sink.file) == length)
        return true;
    sink.error = errno ? errno : EIO;
    return false;
}

void VectorDevice::WriteTail()
{
    std::string& tail = sink_.tail;
    const size_t end = tail.rfind("</svg>");
    if (end != std::string::npos)
        tail.insert(end, text_->Group());
    Put(sink_, tail.data(), tail.size());
}

const std::string& VectorDevice::Error() const
{
    return error_;
}

HDC VectorDevice::CreateDC()
{
    if (text_)
        return CreateDeviceContext(*text_);
    return CreateDeviceContext(*backend_);
}

bool VectorDevice::Finish(std::string& reason)
{
    if (!error_.empty()) {
        reason = error_;
        return false;
    }
    errno = 0;
    cairo_surface_finish(surface_);
    const cairo_status_t status = cairo_surface_status(surface_);
    if (sink_.holdsTail && !sink_.error)
        WriteTail();
    // A file of our own is flushed and put in place by Commit; a stream given is flushed here.
    const bool owned = sink_.output.File() != nullptr;
    const bool flushed = owned || (std::fflush(sink_.file) == 0 && !std::ferror(sink_.file));
    sink_.file = nullptr;
    if (!flushed && !sink_.error)
        sink_.error = errno ? errno : EIO;
    if (sink_.error) {
        reason = std::strerror(sink_.error);
        return false;
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        reason = cairo_status_to_string(status);
        return false;
    }
    return !owned || sink_.output.Commit(reason);
}

void VectorDevice::NextPage()
{
    cairo_show_page(cr_);
}

void VectorDevice::AddLink(const RECT& rect, const std::string& uri)
{
    AddPdfLink(cr_, rect, uri);
}
