#include "platform/device/ImageDevice.h"

#include <unistd.h>

#include <cairo.h>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

struct Font {
    int height = -13;
    const char* face = "Times New Roman";
    int weight = FW_NORMAL;
    BYTE italic = 0;
    BYTE underline = 0;
};

void Draw(ImageDevice& image, const Font& f, COLORREF color, const std::string& text, RECT rect)
{
    CDC dc;
    dc.Attach(image.CreateDC());
    CFont font;
    font.Attach(CreateFontA(f.height, 0, 0, 0, f.weight, f.italic, f.underline, 0, 0, 0, 0, 0, 0, f.face));
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(color);
    dc.DrawTextA(text.data(), static_cast<int>(text.size()), &rect, DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(old);
}

int Width(ImageDevice& image, const Font& f, const std::string& text)
{
    CDC dc;
    dc.Attach(image.CreateDC());
    CFont font;
    font.Attach(CreateFontA(f.height, 0, 0, 0, f.weight, f.italic, f.underline, 0, 0, 0, 0, 0, 0, f.face));
    CFont* old = dc.SelectObject(&font);
    SIZE size{};
    GetTextExtentPoint32A(dc.m_hAttribDC, text.data(), static_cast<int>(text.size()), &size);
    dc.SelectObject(old);
    return size.cx;
}

std::string TempPath(const std::string& name)
{
    return testing::TempDir() + "/orvanto-" + std::to_string(getpid()) + "-" + name;
}

// The image as it reads back from its PNG file, 0xRRGGBB a pixel.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;

    std::uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
    // Pixels other than white inside [left, right) x [top, bottom).
    int InkIn(int left, int top, int right, int bottom) const
    {
        int ink = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
            for (int x = std::max(left, 0); x < std::min(right, width); ++x)
                ink += At(x, y) != kWhite;
        return ink;
    }
    int Ink() const { return InkIn(0, 0, width, height); }
};

Pixels ReadBack(const ImageDevice& image, const std::string& name)
{
    const std::string path = TempPath(name + ".png");
    std::string reason;
    EXPECT_TRUE(image.WritePng(path, reason)) << reason;
    Pixels pixels;
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    unlink(path.c_str());
    EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
        pixels.width = cairo_image_surface_get_width(png);
        pixels.height = cairo_image_surface_get_height(png);
        const int stride = cairo_image_surface_get_stride(png);
        const unsigned char* data = cairo_image_surface_get_data(png);
        for (int y = 0; y < pixels.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < pixels.width; ++x)
                pixels.rgb.push_back(row[x] & 0xFFFFFF);
        }
    }
    cairo_surface_destroy(png);
    return pixels;
}

}  // namespace

TEST(ImageDevice, TextShowsInsideItsRectangleAndNowhereElse)
{
    FontEngine fonts;
    ImageDevice image(fonts, 120, 50);
    const RECT rect{10, 10, 50, 30};
    Draw(image, Font{}, RGB(0, 0, 0), "Hello wide world", rect);
    const Pixels pixels = ReadBack(image, "clip");
    ASSERT_EQ(pixels.width, 120);
    ASSERT_EQ(pixels.height, 50);
    EXPECT_GT(pixels.InkIn(rect.left, rect.top, rect.right, rect.bottom), 40);
    EXPECT_EQ(pixels.Ink(), pixels.InkIn(rect.left, rect.top, rect.right, rect.bottom));
    // the line runs on past the clip, so it is cut at its right edge
    EXPECT_GT(pixels.InkIn(rect.right - 4, rect.top, rect.right, rect.bottom), 0);
    // baseline at top + 12: the descender-free capitals stay above it
    EXPECT_EQ(pixels.InkIn(10, 22, 20, 30), 0);
    EXPECT_GT(pixels.InkIn(10, 12, 20, 22), 0);
}

TEST(ImageDevice, GlyphsStandWhereTheMeasuredAdvancesPutThem)
{
    const Font cases[] = {
        Font{},
        Font{-17, "Arial", FW_BOLD},
        Font{-11, "Courier New"},
        Font{-15, "DejaVu Sans Light", FW_BOLD, 1},
    };
    FontEngine fonts;
    for (const Font& f : cases) {
        SCOPED_TRACE(f.face);
        ImageDevice whole(fonts, 160, 40);
        Draw(whole, f, 0, "Hilt", RECT{7, 5, 160, 40});
        const Pixels line = ReadBack(whole, "whole");
        // Each letter alone in its own image, at the pen position the advances before it give.
        std::vector<Pixels> letters;
        int x = 7;
        for (const char* letter : {"H", "i", "l", "t"}) {
            ImageDevice alone(fonts, 160, 40);
            Draw(alone, f, 0, letter, RECT{x, 5, 160, 40});
            letters.push_back(ReadBack(alone, "letter"));
            x += Width(alone, f, letter);
        }
        EXPECT_EQ(Width(whole, f, "Hilt"), x - 7);
        EXPECT_GT(line.Ink(), 0);
        // Where one letter alone has ink the line shows exactly it; where two touch, both blend.
        int mismatches = 0;
        for (int py = 0; py < line.height; ++py)
            for (int px = 0; px < line.width; ++px) {
                std::uint32_t only = kWhite;
                int inked = 0;
                for (const Pixels& letter : letters)
                    if (letter.At(px, py) != kWhite) {
                        only = letter.At(px, py);
                        ++inked;
                    }
                if (inked <= 1 ? line.At(px, py) != only : line.At(px, py) == kWhite)
                    ++mismatches;
            }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(ImageDevice, MadeUpBoldAndItalicShowInTheInk)
{
    // A face with one upright weight: bold thickens its outlines, italic shears them by 0.2.
    const char* light = "DejaVu Sans Light";
    FontEngine fonts;
    const auto stem = [&](const Font& f) {
        ImageDevice image(fonts, 100, 100);
        Draw(image, f, 0, "l", RECT{30, 10, 100, 100});
        return ReadBack(image, "stem");
    };
    // Darkness-weighted mean column of the ink in rows [top, bottom).
    const auto centre = [](const Pixels& p, int top, int bottom) {
        double sum = 0, weight = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < p.width; ++x) {
                const double dark = 255 - (p.At(x, y) & 0xFF);
                sum += dark * x;
                weight += dark;
            }
        return weight > 0 ? sum / weight : -1000.0;
    };
    // At em 60 the stem rises from the baseline (top + 56) about 45 px; compare its upper and
    // lower parts, 30 px apart.
    const Pixels upright = stem(Font{-60, light});
    const Pixels italic = stem(Font{-60, light, FW_NORMAL, 1});
    const Pixels bold = stem(Font{-60, light, FW_BOLD});
    const double uprightLean = centre(upright, 25, 35) - centre(upright, 55, 65);
    const double italicLean = centre(italic, 25, 35) - centre(italic, 55, 65);
    EXPECT_NEAR(uprightLean, 0, 0.5);
    EXPECT_NEAR(italicLean, 0.2 * 30, 1.0);
    EXPECT_GT(bold.Ink(), upright.Ink() + 45);
}

TEST(ImageDevice, UnderlineBandLiesWhereThePostTableSays)
{
    // Liberation Serif's post table: underlinePosition -123, underlineThickness 100 (of 2048).
    // At em 13 that is -1 and 1 px: band top = baseline + 1 = top + 13, one row.
    // At em 40 it is -2 and 2 px: band top = baseline + 2 - 1 = top + 37, two rows.
    const struct {
        int height;
        int firstRow;
        int rows;
    } cases[] = {{-13, 13, 1}, {-40, 37, 2}};
    FontEngine fonts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        ImageDevice image(fonts, 200, 100);
        const Font f{c.height, "Times New Roman", FW_NORMAL, 0, 1};
        const std::string spaces(8, ' ');
        const int left = 6, top = 4;
        const int width = Width(image, f, spaces);
        ASSERT_GT(width, 8);
        Draw(image, f, RGB(0, 0, 0), spaces, RECT{left, top, 200, 100});
        // cut short: the band stops at the rectangle's edge
        Draw(image, f, RGB(0, 0, 0), spaces, RECT{left, top + 40, left + width / 2, 100});
        const Pixels pixels = ReadBack(image, "underline");
        const int y = top + c.firstRow;
        EXPECT_EQ(pixels.InkIn(left, y, left + width, y + c.rows), width * c.rows);
        EXPECT_EQ(pixels.At(left, y), 0u);
        EXPECT_EQ(pixels.InkIn(left, y + 40, left + width / 2, y + 40 + c.rows), (width / 2) * c.rows);
        EXPECT_EQ(pixels.Ink(), width * c.rows + (width / 2) * c.rows);
    }
}

TEST(ImageDevice, NoCharactersHaveNoExtentNotEvenALinesHeight)
{
    FontEngine fonts;
    ImageDevice image(fonts, 40, 20);
    CDC dc;
    dc.Attach(image.CreateDC());
    CFont font;
    font.Attach(CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman"));
    CFont* old = dc.SelectObject(&font);
    for (const char* text : {"abc", static_cast<const char*>(nullptr)}) {
        SIZE size{7, 7};
        EXPECT_TRUE(GetTextExtentPoint32A(dc.m_hAttribDC, text, 0, &size));
        EXPECT_EQ(size.cx, 0);
        EXPECT_EQ(size.cy, 0);
    }
    SIZE one{};
    EXPECT_TRUE(GetTextExtentPoint32A(dc.m_hAttribDC, "a", 1, &one));
    EXPECT_GT(one.cx, 0);
    EXPECT_EQ(one.cy, 15);
    dc.SelectObject(old);
}

TEST(ImageDevice, ColoursAreRedInTheLowByte)
{
    FontEngine fonts;
    ImageDevice image(fonts, 60, 40);
    CDC dc;
    dc.Attach(image.CreateDC());
    const RECT fill{2, 2, 12, 12};
    dc.FillSolidRect(&fill, RGB(255, 0, 0));
    dc.SetViewportOrg(20, 0);
    dc.FillSolidRect(&fill, RGB(0, 128, 0));
    Draw(image, Font{-20}, RGB(0, 0, 255), "HW", RECT{2, 15, 60, 40});
    const Pixels pixels = ReadBack(image, "colours");
    EXPECT_EQ(pixels.At(2, 2), 0xFF0000u);
    EXPECT_EQ(pixels.At(11, 11), 0xFF0000u);
    EXPECT_EQ(pixels.At(12, 12), kWhite);
    EXPECT_EQ(pixels.At(25, 5), 0x008000u);
    int ink = 0;
    for (int y = 15; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            const std::uint32_t p = pixels.At(x, y);
            if (p == kWhite)
                continue;
            ++ink;
            // blue over white: blue stays full, red and green fade alike
            EXPECT_EQ(p & 0xFF, 0xFFu);
            EXPECT_EQ(p >> 16, (p >> 8) & 0xFF);
        }
    EXPECT_GT(ink, 20);
}

// A tall image is written in bands that join into one stream: every row comes back, in its
// place, whatever band it fell in. Each row of a stripe pattern has a colour of its own.
TEST(ImageDevice, TallImagesReadBackRowForRow)
{
    // Rows of one colour come in runs of `run`: copies of the row above span the writer's
    // segments and bands, at the widest an image may be too.
    struct Case {
        int width;
        int height;
        int run;
    };
    const Case cases[] = {{37, 1, 1},   {37, 63, 1},     {37, 64, 1},    {37, 129, 1},
                          {37, 700, 1}, {37, 2001, 1},   {37, 2001, 3},  {810, 610, 40},
                          {2048, 1, 1}, {2048, 1500, 7}, {2048, 999, 1000}};
    FontEngine fonts;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", runs of " << c.run);
        ImageDevice image(fonts, c.width, c.height);
        CDC dc;
        dc.Attach(image.CreateDC());
        const auto colour = [&c](int y) {
            const int n = y / c.run;
            const auto byte = [](int value) { return static_cast<BYTE>(value % 256); };
            return RGB(byte(n * 7), byte(n * 13), byte(n / 256 * 40));
        };
        const auto left = [&c](int y) { return y / c.run % 5; };
        for (int y = 0; y < c.height; ++y) {
            const RECT row{left(y), y, c.width, y + 1};
            dc.FillSolidRect(&row, colour(y));
        }
        const Pixels pixels = ReadBack(image, "tall");
        ASSERT_EQ(pixels.width, c.width);
        ASSERT_EQ(pixels.height, c.height);
        for (int y = 0; y < c.height; ++y) {
            const COLORREF colourOfRow = colour(y);
            const std::uint32_t expected =
                GetRValue(colourOfRow) << 16 | GetGValue(colourOfRow) << 8 | GetBValue(colourOfRow);
            ASSERT_EQ(pixels.At(c.width - 1, y), expected) << "row " << y;
            ASSERT_EQ(pixels.At(left(y), y), expected) << "row " << y;
            if (left(y) > 0) {
                ASSERT_EQ(pixels.At(left(y) - 1, y), kWhite) << "row " << y;
            }
        }
    }
}

TEST(ImageDevice, ExtremeHeightsDrawClampedAndClipped)
{
    FontEngine fonts;
    const std::string mebibyte(1 << 20, 'H');
    for (int height : {INT_MIN + 1, -2000000000, 2000000000}) {
        SCOPED_TRACE(height);
        ImageDevice image(fonts, 200, 200);
        // The em is clamped to 2048 px, where the capital's left stem spans about x 240 to 420
        // and rises 1341 px above the baseline: moved up and left, it covers the clip.
        Draw(image, Font{height}, 0, "H", RECT{-200, -1000, 100, 100});
        Draw(image, Font{height, "Arial", FW_BOLD, 1, 1}, 0, mebibyte, RECT{INT_MIN, INT_MIN, INT_MAX, INT_MIN + 10});
        Draw(image, Font{height}, 0, mebibyte, RECT{150, 150, INT_MAX, INT_MAX});
        const Pixels pixels = ReadBack(image, "extreme");
        EXPECT_GT(pixels.InkIn(0, 0, 100, 100), 1000);
        // the second line starts at 150, 150, far above its glyphs' ink; the first is clipped
        EXPECT_EQ(pixels.Ink(), pixels.InkIn(0, 0, 100, 100) + pixels.InkIn(150, 150, 200, 200));
    }
    ImageDevice image(fonts, 30, 30);
    CDC dc;
    dc.Attach(image.CreateDC());
    const RECT everything{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    dc.FillSolidRect(&everything, 0);
    EXPECT_EQ(ReadBack(image, "everything").Ink(), 30 * 30);
}

TEST(ImageDevice, EmptyAndOversizedImagesStayUsable)
{
    const struct {
        int width, height;
        int expectWidth, expectHeight;
        bool refused;
    } cases[] = {
        {0, 0, 0, 0, false},
        {-5, 10, 0, 10, false},
        {10, -1, 10, 0, false},
        {INT_MIN, INT_MIN, 0, 0, false},
        {100000, 10, 0, 0, true},
        {30000, 30000, 0, 0, true},
        {INT_MAX, INT_MAX, 0, 0, true},
    };
    FontEngine fonts;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ImageDevice image(fonts, c.width, c.height, 120);
        EXPECT_EQ(image.Width(), c.expectWidth);
        EXPECT_EQ(image.Height(), c.expectHeight);
        EXPECT_EQ(image.Error().empty(), !c.refused);
        CDC dc;
        dc.Attach(image.CreateDC());
        EXPECT_EQ(GetDeviceCaps(dc.m_hAttribDC, LOGPIXELSY), 120);
        const RECT r{0, 0, 50, 50};
        dc.FillSolidRect(&r, 0);
        Draw(image, Font{}, 0, "Hello", r);
        std::string reason;
        EXPECT_FALSE(image.WritePng(TempPath("empty.png"), reason));
        EXPECT_FALSE(reason.empty());
        if (c.refused) {
            EXPECT_EQ(reason, image.Error());
        }
    }
    ImageDevice standard(fonts, 1, 1);
    CDC dc;
    dc.Attach(standard.CreateDC());
    EXPECT_EQ(GetDeviceCaps(dc.m_hAttribDC, LOGPIXELSY), 96);
}

TEST(ImageDevice, WritingSaysWhyItFailed)
{
    FontEngine fonts;
    ImageDevice image(fonts, 4, 4);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {TempPath("missing-dir") + "/image.png", "No such file or directory"},
        {testing::TempDir(), "Is a directory"},
        {"/dev/full", "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string reason;
        EXPECT_FALSE(image.WritePng(c.path, reason));
        EXPECT_EQ(reason, c.reason);
    }
}
