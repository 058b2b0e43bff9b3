#include "model/CTextStyle.h"

#include <climits>
#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "tests/support/RecordingBackend.h"

namespace {

// dpi 0 stands for a device context without an attribute handle.
FontRequest RealizedSpec(const CTextStyle& style, int dpi)
{
    RecordingBackend backend(dpi);
    CDC dc;
    if (dpi != 0)
        dc.Attach(CreateDeviceContext(backend));
    std::unique_ptr<CFont> font(style.CreateStyleFont(&dc));
    return SpecOf(static_cast<HFONT>(font->m_hObject));
}

int HeightFor(double pointSize, int dpi)
{
    CTextStyle style;
    style.pointSize = pointSize;
    return RealizedSpec(style, dpi).height;
}

}  // namespace

TEST(CreateStyleFont, HeightIsTheTruncatedNegativeCharacterHeight)
{
    struct Case {
        int dpi;
        double pointSize;
        int height;
    };
    const Case cases[] = {
        {96, 10, -13}, {96, 6.25, -8}, {96, 8, -10}, {96, 11.25, -15}, {96, 20, -26},
        {96, 30, -40}, {120, 10, -16}, {72, 7.5, -7}, {0, 10, -12},    {0, 12, -15},
        // Rounded at each step: 96 x 7.5 x k lands exactly on 10, 96 x 5 x k just below 6.67.
        {96, 7.5, -10}, {96, 5, -6},
        // dpi x size comes first: size x k first would give 6.9999999999999991 and -6.
        {72, 7, -7}, {72, 11, -11},
        // A negative size asks for a cell height; truncation goes toward zero on both sides.
        {96, -10, 13}, {0, 0.5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeightFor(c.pointSize, c.dpi), c.height) << c.dpi << " dpi, " << c.pointSize << " pt";
}

TEST(CreateStyleFont, HeightsOutsideAnIntAreClampedSoANegationIsSafe)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int dpi;
        double pointSize;
        int height;
    };
    const Case cases[] = {
        // Still inside: 1.6e9 x 1.25 is exactly 2e9.
        {0, 1.6e9, -2000000000},
        {0, 1.8e9, -INT_MAX},
        {96, 1.7e9, -INT_MAX},
        {96, 1e300, -INT_MAX},
        {96, inf, -INT_MAX},
        {96, -1e300, INT_MAX},
        {0, -inf, INT_MAX},
        {96, std::nan(""), 0},
        {0, std::nan(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeightFor(c.pointSize, c.dpi), c.height) << c.dpi << " dpi, " << c.pointSize << " pt";
}

TEST(CreateStyleFont, PassesWeightFlagsCharacterSetAndFace)
{
    struct Case {
        BYTE bold;
        BYTE italic;
        BYTE underline;
        WORD charSet;
        const char* face;
        int weight;
        BYTE charSetSent;
    };
    const Case cases[] = {
        {0, 0, 0, 0, "Times New Roman", 400, 0},
        {1, 1, 1, 0, "Arial", 700, 0},
        {2, 3, 5, 0x1FF, "Courier New", 700, 0xFF},
        {0, 0, 0, 0x102, "", 400, 0x02},
    };
    for (const Case& c : cases) {
        CTextStyle style;
        style.bold = c.bold;
        style.italic = c.italic;
        style.underline = c.underline;
        style.charSet = c.charSet;
        style.face = c.face;
        const FontRequest spec = RealizedSpec(style, 96);
        EXPECT_EQ(spec.weight, c.weight) << c.face;
        EXPECT_EQ(spec.italic, c.italic) << c.face;
        EXPECT_EQ(spec.underline, c.underline) << c.face;
        EXPECT_EQ(spec.strikeOut, 0) << c.face;
        EXPECT_EQ(spec.charSet, c.charSetSent) << c.face;
        EXPECT_EQ(spec.face, c.face);
    }
}

TEST(CreateStyleFont, EveryCallMakesAFontOfItsOwnThatDiesWithItsCFont)
{
    RecordingBackend backend(96);
    CDC dc;
    dc.Attach(CreateDeviceContext(backend));
    FontWatch watch;
    const CTextStyle style;
    auto* first = style.CreateStyleFont(&dc);
    auto* second = style.CreateStyleFont(&dc);
    ASSERT_EQ(watch.created.size(), 2u);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->m_hObject, watch.created[0]);
    EXPECT_EQ(second->m_hObject, watch.created[1]);
    delete first;
    delete second;
    EXPECT_EQ(watch.LiveFonts(), 0);
    EXPECT_EQ(watch.selectedDeletions, 0);
}
