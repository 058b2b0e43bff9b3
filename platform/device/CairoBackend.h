#pragma once
// Measures and draws for a device context on a cairo context: a window's or an image's.

#include <vector>

#include <cairo.h>

#include "platform/device/FontEngine.h"
#include "platform/gdi/DeviceBackend.h"

class CairoBackend : public DeviceBackend {
public:
    // cr and fonts must outlive the backend; device pixels are cr's user space units.
    CairoBackend(cairo_t* cr, FontEngine& fonts, int logPixelsY);
    ~CairoBackend() override;
    CairoBackend(const CairoBackend&) = delete;
    CairoBackend& operator=(const CairoBackend&) = delete;

    int LogPixelsY() const override;
    TEXTMETRICA Metrics(const FontRequest& font, TextEncoding encoding) override;
    SIZE TextExtent(const FontRequest& font, TextEncoding encoding, const char* text, int length) override;
    SIZE TextExtentEx(const FontRequest& font, TextEncoding encoding, const char* text, int length, int maxExtent, int* fit,
                      int* dx) override;
    // Glyphs stand at the pen positions TextExtent adds up, so what is measured is what is drawn.
    void DrawText(const FontRequest& font, TextEncoding encoding, COLORREF color, const char* text, int length, POINT topLeft,
                  const RECT& clip, bool rightToLeft) override;
    void FillRect(const RECT& rect, COLORREF color) override;
    bool ClipBox(RECT& box) const override;

private:
    // rect cut to what cairo would paint now; empty when nothing of it shows.
    RECT Visible(const RECT& rect) const;
    void SetColor(COLORREF color);
    // Glyphs of one font, in its face, size and slant; the clip and colour are set.
    void ShowGlyphs(const RealizedFont& font, const cairo_glyph_t* glyphs, int count);

    cairo_t* cr_;
    FontEngine& fonts_;
    int logPixelsY_;
    // Made once, set for every run drawn.
    cairo_font_options_t* fontOptions_;
    // The glyphs of the run being drawn, kept for the next run.
    std::vector<cairo_glyph_t> glyphs_;
    std::vector<RealizedFont*> glyphFonts_;
    std::vector<ShapedGlyph> shaped_;
};
