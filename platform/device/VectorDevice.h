#pragma once
// A page to lay out and paint on without a window, written as PDF or SVG. The PDF keeps glyphs
// of embedded fonts, the SVG draws their outlines and holds the text, invisible, over them: in
// both the text can be found, selected and scaled.

#include <cstdio>
#include <memory>
#include <string>

#include <cairo.h>

#include "platform/base/ReplacingFile.h"
#include "platform/device/CairoBackend.h"
#include "platform/device/FontEngine.h"
#include "platform/device/SvgTextLayer.h"
#include "platform/gdi/Gdi.h"

enum class VectorFormat { Pdf, Svg };

class VectorDevice {
public:
    // A page of width x height device pixels, each 1/logPixelsY inch, so that a font's point size
    // is its size on paper. Error() says why the file could not be opened. fonts must outlive the
    // device.
    VectorDevice(FontEngine& fonts, VectorFormat format, const std::string& path, double width, double height,
                 int logPixelsY = 96);
    // The same page written onto an open stream, which Finish flushes and leaves open.
    VectorDevice(FontEngine& fonts, VectorFormat format, std::FILE* stream, double width, double height,
                 int logPixelsY = 96);
    ~VectorDevice();
    VectorDevice(const VectorDevice&) = delete;
    VectorDevice& operator=(const VectorDevice&) = delete;

    // Why the file cannot be written; empty when it can.
    const std::string& Error() const;
    // A new device context painting onto the page; the caller owns it, and it must not outlive
    // the device.
    HDC CreateDC();
    // Ends the page and puts the file in place of the target; on failure returns false and says
    // why in reason, and the target is as it was.
    bool Finish(std::string& reason);
    // Ends the page and starts another of the same size; for PDF.
    void NextPage();
    // Makes rect, in device pixels of the current page, a link to uri (UTF-8); for PDF.
    void AddLink(const RECT& rect, const std::string& uri);

    // The tallest and widest page a PDF may have: 200 inches.
    static constexpr double kMaxPdfPoints = 14400;

private:
    struct Sink {
        ReplacingFile output;
        std::FILE* file = nullptr;
        int error = 0;
        // For SVG the last bytes written, held back until the text goes before the closing tag.
        bool holdsTail = false;
        std::string tail;
    };
    void MakePage(FontEngine& fonts, VectorFormat format, double width, double height, int logPixelsY);
    static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length);
    static bool Put(Sink& sink, const char* data, size_t length);
    // Puts the SVG's text before its closing tag and writes what was held back.
    void WriteTail();

    std::string error_;
    Sink sink_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::unique_ptr<CairoBackend> backend_;
    // For SVG: drawing through backend_, keeping the text.
    std::unique_ptr<SvgTextLayer> text_;
};
