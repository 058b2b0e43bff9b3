#include "model/CTextStyle.h"

#include <cmath>
#include <climits>
#include <memory>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/Gdi.h"

namespace {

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

CFont* CTextStyle::CreateStyleFont(CDC* dc) const
{
    // Owned here until the handle is attached, so that a failure to make it leaks nothing.
    auto font = std::make_unique<CFont>();
    const int height = TruncateHeight(-CharacterHeight(dc, pointSize));
    HFONT handle = CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, underline, 0,
                               static_cast<DWORD>(charSet & 0xFF), 0, 0, 0, 0, face);
    font->Attach(handle);
    return font.release();
}
