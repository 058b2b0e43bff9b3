#include "platform/device/SvgTextLayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/base/TextEncoding.h"
#include "platform/base/Utf8.h"

namespace {

// A length in the page's units to a thousandth, in the shortest plain form that reads back.
std::string Number(double value)
{
    const double rounded = std::round(value * 1000) / 1000;
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0 : rounded, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

// UTF-8 as XML text, fit for content and for attribute values alike: markup characters become
// references, and so do tab and line ends, which parsers would otherwise normalize; what XML
// cannot hold (other control characters, U+FFFE, U+FFFF, broken sequences) becomes U+FFFD.
void AppendXml(std::string& out, const std::string& utf8)
{
    for (size_t pos = 0; pos < utf8.size();) {
        const Utf8Char ch = DecodeUtf8Char(utf8.data() + pos, utf8.size() - pos);
        const char32_t code = ch.code;
        if (code == '&')
            out += "&amp;";
        else if (code == '<')
            out += "&lt;";
        else if (code == '>')
            out += "&gt;";
        else if (code == '"')
            out += "&quot;";
        else if (code == '\t' || code == '\n' || code == '\r')
            out += "&#" + std::to_string(static_cast<unsigned>(code)) + ";";
        else if (!ch.valid || code < 0x20 || code == 0xFFFE || code == 0xFFFF)
            out += "\xEF\xBF\xBD";
        else
            out.append(utf8, pos, static_cast<size_t>(ch.length));
        pos += static_cast<size_t>(ch.length);
    }
}

// A family name as a CSS string, so that no name is read as a keyword or a broken identifier.
std::string CssString(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

}  // namespace

SvgTextLayer::SvgTextLayer(DeviceBackend& drawing, FontEngine& fonts, double scale)
    : drawing_(drawing), fonts_(fonts), scale_(scale)
{
}

int SvgTextLayer::LogPixelsY() const
{
    return drawing_.LogPixelsY();
}

TEXTMETRICA SvgTextLayer::Metrics(const FontRequest& font, TextEncoding encoding)
{
    return drawing_.Metrics(font, encoding);
}

SIZE SvgTextLayer::TextExtent(const FontRequest& font, TextEncoding encoding, const char* text, int length)
{
    return drawing_.TextExtent(font, encoding, text, length);
}

SIZE SvgTextLayer::TextExtentEx(const FontRequest& font, TextEncoding encoding, const char* text, int length,
                                int maxExtent, int* fit, int* dx)
{
    return drawing_.TextExtentEx(font, encoding, text, length, maxExtent, fit, dx);
}

void SvgTextLayer::DrawText(const FontRequest& spec, TextEncoding encoding, COLORREF color, const char* text,
                            int length, POINT topLeft, const RECT& clip, bool rightToLeft)
{
    drawing_.DrawText(spec, encoding, color, text, length, topLeft, clip, rightToLeft);
    if (!text || length <= 0)
        return;
    RECT visible = clip;
    RECT box;
    if (drawing_.ClipBox(box)) {
        visible.left = std::max(visible.left, box.left);
        visible.top = std::max(visible.top, box.top);
        visible.right = std::min(visible.right, box.right);
        visible.bottom = std::min(visible.bottom, box.bottom);
    }
    if (visible.left >= visible.right || visible.top >= visible.bottom)
        return;
    const std::shared_ptr<RealizedFont> font = fonts_.Realize(spec, encoding);
    // No face, no glyphs drawn.
    if (!font->file)
        return;
    const double baseline = static_cast<double>(std::int64_t{topLeft.y} + font->metrics.tmAscent);
    const LONG width = drawing_.TextExtent(spec, encoding, text, length).cx;

    std::string& out = elements_;
    out += "<text x=\"" + Number(topLeft.x * scale_) + "\" y=\"" + Number(baseline * scale_) + "\" font-family=\"";
    AppendXml(out, CssString(font->Family()));
    out += "\" font-size=\"" + Number(font->emHeight * scale_) + "\"";
    if (spec.weight >= FW_BOLD)
        out += " font-weight=\"bold\"";
    if (spec.italic)
        out += " font-style=\"italic\"";
    out += " textLength=\"" + Number(width * scale_) + "\" lengthAdjust=\"spacingAndGlyphs\" xml:space=\"preserve\">";
    AppendXml(out, ToUtf8(encoding, std::string(text, static_cast<size_t>(length))));
    out += "</text>\n";
}

void SvgTextLayer::FillRect(const RECT& rect, COLORREF color)
{
    drawing_.FillRect(rect, color);
}

bool SvgTextLayer::ClipBox(RECT& box) const
{
    return drawing_.ClipBox(box);
}

void SvgTextLayer::FontSelected(HFONT font)
{
    drawing_.FontSelected(font);
}

void SvgTextLayer::TextColorSet(COLORREF color)
{
    drawing_.TextColorSet(color);
}

void SvgTextLayer::BkModeSet(int mode)
{
    drawing_.BkModeSet(mode);
}

std::string SvgTextLayer::Group() const
{
    if (elements_.empty())
        return std::string();
    return "<g fill-opacity=\"0\">\n" + elements_ + "</g>\n";
}
