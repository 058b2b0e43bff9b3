#include "platform/device/CairoBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/TextEncoding.h"
#include "platform/base/Utf8.h"

namespace {

using Int64 = std::int64_t;

// cairo keeps coordinates in 24.8 fixed point; nothing drawn may lie beyond this.
constexpr Int64 kCoordinateLimit = Int64{1} << 22;
// The shear of a slanted face made from an upright one.
constexpr double kItalicShear = 0.2;
// Above this em height glyphs are filled as outlines, so that no huge masks are cached.
constexpr int kLargestMaskedEm = 256;

bool IsEmpty(const RECT& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

// The part of [left, right) x [top, bottom) inside limit; empty when they do not meet.
RECT Intersect(Int64 left, Int64 top, Int64 right, Int64 bottom, const RECT& limit)
{
    RECT r;
    r.left = static_cast<LONG>(std::max<Int64>(left, limit.left));
    r.top = static_cast<LONG>(std::max<Int64>(top, limit.top));
    r.right = static_cast<LONG>(std::min<Int64>(right, limit.right));
    r.bottom = static_cast<LONG>(std::min<Int64>(bottom, limit.bottom));
    if (IsEmpty(r))
        return RECT{0, 0, 0, 0};
    return r;
}

Int64 ClampCoordinate(double value)
{
    return static_cast<Int64>(std::clamp<double>(value, -kCoordinateLimit, kCoordinateLimit));
}

void AddRectangle(cairo_t* cr, const RECT& r)
{
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Fixed options keep images alike from machine to machine; positions are ours anyway.
cairo_font_options_t* NewFontOptions()
{
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    return options;
}

}  // namespace

CairoBackend::CairoBackend(cairo_t* cr, FontEngine& fonts, int logPixelsY)
    : cr_(cr), fonts_(fonts), logPixelsY_(logPixelsY), fontOptions_(NewFontOptions())
{
}

CairoBackend::~CairoBackend()
{
    cairo_font_options_destroy(fontOptions_);
}

int CairoBackend::LogPixelsY() const
{
    return logPixelsY_;
}

TEXTMETRICA CairoBackend::Metrics(const FontRequest& font, TextEncoding encoding)
{
    return fonts_.Metrics(font, encoding);
}

SIZE CairoBackend::TextExtent(const FontRequest& font, TextEncoding encoding, const char* text, int length)
{
    return fonts_.TextExtent(font, encoding, text, length);
}

SIZE CairoBackend::TextExtentEx(const FontRequest& font, TextEncoding encoding, const char* text, int length,
                                int maxExtent, int* fit, int* dx)
{
    return fonts_.TextExtentEx(font, encoding, text, length, maxExtent, fit, dx);
}

bool CairoBackend::ClipBox(RECT& box) const
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
    box = RECT{static_cast<LONG>(ClampCoordinate(std::floor(x1))), static_cast<LONG>(ClampCoordinate(std::floor(y1))),
               static_cast<LONG>(ClampCoordinate(std::ceil(x2))), static_cast<LONG>(ClampCoordinate(std::ceil(y2)))};
    return true;
}

RECT CairoBackend::Visible(const RECT& rect) const
{
    RECT clip;
    ClipBox(clip);
    return Intersect(rect.left, rect.top, rect.right, rect.bottom, clip);
}

void CairoBackend::SetColor(COLORREF color)
{
    cairo_set_source_rgb(cr_, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

void CairoBackend::DrawText(const FontRequest& spec, TextEncoding encoding, COLORREF color, const char* text,
                            int length, POINT topLeft, const RECT& clip, bool rightToLeft)
{
    if (!text || length <= 0)
        return;
    const RECT visible = Visible(clip);
    if (IsEmpty(visible))
        return;
    const std::shared_ptr<RealizedFont> font = fonts_.Realize(spec, encoding);
    if (!fonts_.CairoFace(*font))
        return;
    const Int64 baseline = Int64{topLeft.y} + font->metrics.tmAscent;
    // How far ink may stand out of a glyph's cell: accents, overhangs, the slant.
    const Int64 reach = 2 * Int64{font->emHeight} + 2;
    if (baseline - font->metrics.tmAscent - reach >= visible.bottom ||
        baseline + font->metrics.tmDescent + reach <= visible.top)
        return;

    // Glyphs in order, with the font each comes from: in UTF-8 some are a fallback's.
    std::vector<cairo_glyph_t>& glyphs = glyphs_;
    std::vector<RealizedFont*>& glyphFonts = glyphFonts_;
    glyphs.clear();
    glyphFonts.clear();
    Int64 pen = topLeft.x;
    if (encoding == TextEncoding::Utf8) {
        fonts_.ShapeUtf8(*font, text, length, rightToLeft, shaped_);
        for (const ShapedGlyph& glyph : shaped_) {
            if (pen - reach >= visible.right)
                break;
            if (pen + glyph.advance + reach > visible.left) {
                glyphs.push_back(cairo_glyph_t{glyph.glyph, static_cast<double>(pen) + glyph.xOffset,
                                               static_cast<double>(baseline) - glyph.yOffset});
                glyphFonts.push_back(glyph.font);
            }
            pen += glyph.advance;
        }
    } else {
        for (int i = 0; i < length && pen - reach < visible.right; ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            const int advance = fonts_.Advance(*font, byte);
            if (pen + advance + reach > visible.left) {
                glyphs.push_back(cairo_glyph_t{font->glyphs[byte], static_cast<double>(pen), static_cast<double>(baseline)});
                glyphFonts.push_back(font.get());
            }
            pen += advance;
        }
    }

    cairo_save(cr_);
    AddRectangle(cr_, visible);
    cairo_clip(cr_);
    SetColor(color);
    for (size_t first = 0, end = 0; first < glyphs.size(); first = end) {
        for (end = first + 1; end < glyphs.size() && glyphFonts[end] == glyphFonts[first];)
            ++end;
        ShowGlyphs(*glyphFonts[first], glyphs.data() + first, static_cast<int>(end - first));
    }
    // Past the visible part the pen stopped early; a band is cut there anyway.
    const auto fillBand = [&](Int64 top, int thickness) {
        const RECT band = Intersect(topLeft.x, top, pen, top + thickness, visible);
        if (!IsEmpty(band)) {
            AddRectangle(cr_, band);
            cairo_fill(cr_);
        }
    };
    if (spec.underline)
        fillBand(baseline - font->underlinePosition - font->underlineThickness / 2, font->underlineThickness);
    if (spec.strikeOut)
        fillBand(baseline - font->strikeoutPosition, font->strikeoutThickness);
    cairo_restore(cr_);
}

void CairoBackend::ShowGlyphs(const RealizedFont& font, const cairo_glyph_t* glyphs, int count)
{
    cairo_font_face_t* face = fonts_.CairoFace(font);
    if (!face)
        return;
    cairo_set_font_face(cr_, face);
    const double em = font.emHeight;
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, em, 0, font.syntheticItalic ? -kItalicShear * em : 0, em, 0, 0);
    cairo_set_font_matrix(cr_, &matrix);
    cairo_set_font_options(cr_, fontOptions_);
    if (font.emHeight > kLargestMaskedEm) {
        cairo_glyph_path(cr_, glyphs, count);
        cairo_fill(cr_);
    } else {
        cairo_show_glyphs(cr_, glyphs, count);
    }
}

void CairoBackend::FillRect(const RECT& rect, COLORREF color)
{
    const RECT visible = Visible(rect);
    if (IsEmpty(visible))
        return;
    cairo_save(cr_);
    SetColor(color);
    AddRectangle(cr_, visible);
    cairo_fill(cr_);
    cairo_restore(cr_);
}
