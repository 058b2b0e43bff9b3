#include "model/CTextStyle.h"

#include <cmath>
#include <climits>
#include <memory>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/Gdi.h"

namespace {

// Every default style shares one face string: blank runs of empty lines come by the million.
const CString& DefaultFace()
{
    static const CString face("Times New Roman");
    return face;
}

// The double nearest to 1/72: the size is multiplied by it, which rounds differently from a
// division by 72.
constexpr double kPerPoint = 0.013888888888888888;

// Truncates toward zero. A height beyond what an int holds (the size attribute can ask for
// 10^9 points and more) is clamped to +-INT_MAX, never INT_MIN, so that a device may negate it;
// NaN asks for the device's default size.
int TruncateHeight(double height)
{
    if (std::isnan(height))
        return 0;
    if (height >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (height <= -static_cast<double>(INT_MAX))
        return -INT_MAX;
    return static_cast<int>(height);
}

// Character height in pixels. Each product is a separate statement so that it is rounded to a
// double before the next one.
double CharacterHeight(const CDC* dc, double pointSize)
{
    if (!dc || !dc->m_hAttribDC)
        return pointSize * 1.25;
    const double dpi = static_cast<double>(GetDeviceCaps(dc->m_hAttribDC, LOGPIXELSY));
    const double dots = dpi * pointSize;
    return dots * kPerPoint;
}

}  // namespace

CTextStyle::CTextStyle()
    : face(DefaultFace()), pointSize(10.0), bold(0), italic(0), underline(0), strikeOut(0), charSet(0),
      color(0), htmlSize(3), highlight(kNoHighlight), rise(0)
{
}

CTextStyle::CTextStyle(const CTextStyle& other)
    : CObject(), face(other.face), pointSize(other.pointSize), bold(other.bold), italic(other.italic),
      underline(other.underline), strikeOut(other.strikeOut), charSet(other.charSet), color(other.color),
      htmlSize(other.htmlSize), highlight(other.highlight), rise(other.rise)
{
}

CTextStyle& CTextStyle::operator=(const CTextStyle& other)
{
    if (this == &other)
        return *this;
    face = other.face;
    pointSize = other.pointSize;
    bold = other.bold;
    italic = other.italic;
    underline = other.underline;
    strikeOut = other.strikeOut;
    charSet = other.charSet;
    color = other.color;
    htmlSize = other.htmlSize;
    highlight = other.highlight;
    rise = other.rise;
    return *this;
}

CTextStyle::~CTextStyle() = default;

CFont* CTextStyle::CreateStyleFont(CDC* dc) const
{
    // Owned here until the handle is attached, so that a failure to make it leaks nothing.
    auto font = std::make_unique<CFont>();
    const int height = TruncateHeight(-CharacterHeight(dc, pointSize));
    HFONT handle = CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, underline, strikeOut,
                               static_cast<DWORD>(charSet & 0xFF), 0, 0, 0, 0, face);
    font->Attach(handle);
    return font.release();
}
