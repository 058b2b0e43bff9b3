#include "platform/device/FontEngine.h"

#include <climits>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace {

FontRequest Spec(int height, const char* face = "Times New Roman", int weight = FW_NORMAL, BYTE italic = 0)
{
    FontRequest spec;
    spec.height = height;
    spec.weight = weight;
    spec.italic = italic;
    spec.face = face;
    return spec;
}

void ExpectMetrics(const TEXTMETRICA& m, LONG ascent, LONG descent, LONG height)
{
    EXPECT_EQ(m.tmAscent, ascent);
    EXPECT_EQ(m.tmDescent, descent);
    EXPECT_EQ(m.tmHeight, height);
}

int Width(FontEngine& fonts, const FontRequest& spec, const std::string& text)
{
    return fonts.TextExtent(spec, TextEncoding::Windows1252, text.data(), static_cast<int>(text.size())).cx;
}

}  // namespace

TEST(FontEngine, DefaultStyleIsLiberationSerifTwelveOverThree)
{
    FontEngine fonts;
    const auto font = fonts.Realize(Spec(-13), TextEncoding::Windows1252);
    EXPECT_EQ(font->Family(), "Liberation Serif");
    EXPECT_EQ(font->emHeight, 13);
    ExpectMetrics(font->metrics, 12, 3, 15);
    EXPECT_FALSE(font->syntheticBold);
    EXPECT_FALSE(font->syntheticItalic);
}

TEST(FontEngine, MetricsRoundTheWindowsFiguresAsGdiDoes)
{
    // Liberation Serif: usWinAscent 1825, usWinDescent 443, 2048 units per em, so each figure is
    // v x em / 2048 rounded half up. FreeType's size metrics take the ceiling of the ascent and
    // the floor of the descent instead, which gives 8 at -8, a descent of 3 at -10, 14 at -15 and
    // 24 at -26. Positive heights ask for the cell: 13 starts at em 12, whose cell of 14 overshoots,
    // so em 11 is taken, and the cell is the 13 asked for, 13 x 1825 / 2268 = 10.5 of it ascent.
    // 0 is the default cell of 16.
    const struct {
        int height;
        int em;
        LONG ascent, descent, total;
    } cases[] = {
        {-8, 8, 7, 2, 9},       {-10, 10, 9, 2, 11},   {-15, 15, 13, 3, 16}, {-26, 26, 23, 6, 29},
        {-40, 40, 36, 9, 45},   {15, 14, 12, 3, 15},   {13, 11, 10, 3, 13},  {16, 14, 13, 3, 16},
        {0, 14, 13, 3, 16},
    };
    FontEngine fonts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const auto font = fonts.Realize(Spec(c.height), TextEncoding::Windows1252);
        EXPECT_EQ(font->emHeight, c.em);
        ExpectMetrics(font->metrics, c.ascent, c.descent, c.total);
        EXPECT_EQ(fonts.TextExtent(Spec(c.height), TextEncoding::Windows1252, "x", 1).cy, c.total);
    }
}

TEST(FontEngine, APositiveHeightIsTheCellHeightAndZeroTheDefaultCell)
{
    FontEngine fonts;
    for (const char* face : {"Times New Roman", "Arial", "Courier New"}) {
        for (int height = 1; height <= 120; ++height) {
            SCOPED_TRACE(std::string(face) + " " + std::to_string(height));
            const auto font = fonts.Realize(Spec(height, face), TextEncoding::Windows1252);
            EXPECT_EQ(font->metrics.tmHeight, height);
            EXPECT_EQ(font->metrics.tmAscent + font->metrics.tmDescent, height);
            EXPECT_GE(font->metrics.tmAscent, font->metrics.tmDescent);
            // The em, em x height / cell rounded, is one whose own cell does not overshoot.
            EXPECT_LE(fonts.Realize(Spec(-font->emHeight, face), TextEncoding::Windows1252)->metrics.tmHeight, height);
        }
        const auto byDefault = fonts.Realize(Spec(0, face), TextEncoding::Windows1252);
        const auto sixteen = fonts.Realize(Spec(16, face), TextEncoding::Windows1252);
        EXPECT_EQ(byDefault->emHeight, sixteen->emHeight);
        ExpectMetrics(byDefault->metrics, sixteen->metrics.tmAscent, sixteen->metrics.tmDescent, 16);
        EXPECT_EQ(Width(fonts, Spec(0, face), "Default"), Width(fonts, Spec(16, face), "Default"));
    }
}

TEST(FontEngine, WindowsFacesResolveToMetricCompatibleOnes)
{
    const struct {
        const char* face;
        int weight;
        BYTE italic;
        const char* family;
    } cases[] = {
        {"Times New Roman", FW_BOLD, 1, "Liberation Serif"},
        {"Arial", FW_NORMAL, 0, "Liberation Sans"},
        {"Arial", FW_BOLD, 0, "Liberation Sans"},
        {"Courier New", FW_NORMAL, 1, "Liberation Mono"},
        {"MS Sans Serif", FW_NORMAL, 0, "Liberation Sans"},
        {"ms sans serif", FW_BOLD, 0, "Liberation Sans"},
    };
    FontEngine fonts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        const auto font = fonts.Realize(Spec(-13, c.face, c.weight, c.italic), TextEncoding::Windows1252);
        EXPECT_EQ(font->Family(), c.family);
        // every one of them has real bold and italic faces
        EXPECT_FALSE(font->syntheticBold);
        EXPECT_FALSE(font->syntheticItalic);
    }
}

TEST(FontEngine, MsSansSerifAtEightPointsMeasuresWithItsBitmapCell)
{
    // Windows' bitmap has a cell of 13 with an ascent of 11 at 8 pt and 96 dpi, asked for as an
    // em of 11 or a cell of 13; Liberation Sans draws it at em 11, whose own cell is 10 + 2.
    FontEngine fonts;
    const std::string text = "Dialog";
    for (const char* face : {"MS Sans Serif", "ms sans SERIF"}) {
        for (int height : {-11, 13}) {
            SCOPED_TRACE(std::string(face) + " " + std::to_string(height));
            const auto font = fonts.Realize(Spec(height, face), TextEncoding::Windows1252);
            EXPECT_EQ(font->Family(), "Liberation Sans");
            EXPECT_EQ(font->emHeight, 11);
            ExpectMetrics(font->metrics, 11, 2, 13);
            EXPECT_EQ(fonts.TextExtent(Spec(height, face), TextEncoding::Windows1252, "x", 1).cy, 13);
            EXPECT_EQ(Width(fonts, Spec(height, face), text), Width(fonts, Spec(-11, "Arial"), text));
        }
    }
    // Other sizes, and the substitute asked for by its own name, keep the outline's metrics.
    for (const FontRequest& spec : {Spec(-10, "MS Sans Serif"), Spec(-12, "MS Sans Serif"), Spec(-11, "Arial"),
                                 Spec(-11, "Liberation Sans")}) {
        SCOPED_TRACE(spec.face + " " + std::to_string(spec.height));
        const auto font = fonts.Realize(spec, TextEncoding::Windows1252);
        const auto outline = fonts.Realize(Spec(spec.height, "Liberation Sans"), TextEncoding::Windows1252);
        ExpectMetrics(font->metrics, outline->metrics.tmAscent, outline->metrics.tmDescent,
                      outline->metrics.tmHeight);
    }
    ExpectMetrics(fonts.Realize(Spec(-11, "Arial"), TextEncoding::Windows1252)->metrics, 10, 2, 12);
}

TEST(FontEngine, AnyFaceNameGetsSomeFace)
{
    FontEngine fonts;
    for (const char* face : {"", "No Such Face At All", "\xE9\xFF\x80"}) {
        SCOPED_TRACE(face);
        const auto font = fonts.Realize(Spec(-13, face), TextEncoding::Windows1252);
        EXPECT_FALSE(font->Family().empty());
        EXPECT_GT(font->metrics.tmHeight, 0);
        EXPECT_GT(Width(fonts, Spec(-13, face), "Hello"), 0);
    }
}

TEST(FontEngine, ExtentIsTheSumOfWholePixelAdvancesWithoutKerning)
{
    FontEngine fonts;
    for (const char* face : {"Times New Roman", "Arial"}) {
        SCOPED_TRACE(face);
        const FontRequest spec = Spec(-16, face);
        const std::string text = "AVATAR To. Wa, \x93yes\x94 \x80 caf\xE9";
        int sum = 0;
        for (char c : text)
            sum += Width(fonts, spec, std::string(1, c));
        EXPECT_EQ(Width(fonts, spec, text), sum);
        auto font = fonts.Realize(spec, TextEncoding::Windows1252);
        int advances = 0;
        for (char c : text)
            advances += fonts.Advance(*font, static_cast<unsigned char>(c));
        EXPECT_EQ(advances, sum);
    }
    // characters beyond Latin-1 reach their own glyphs
    auto font = fonts.Realize(Spec(-16), TextEncoding::Windows1252);
    EXPECT_NE(font->glyphs[0x80], 0u);
    EXPECT_NE(font->glyphs[0x93], 0u);
    EXPECT_NE(font->glyphs[0x80], font->glyphs[0x93]);
}

TEST(FontEngine, SizesWithoutGridFittingMeasureTheDesignAdvancesRounded)
{
    // Every Liberation face's gasp table turns grid-fitting off up to 8 pixels per em, Liberation
    // Serif regular's up to 10. There the advances are the design advances scaled to 1/64 pixel
    // and rounded ('T' of Serif at 9: 1251 units, 5.5 pixels, so 6); above, they are hinted.
    const std::string fox = "The quick brown fox jumps over the lazy dog";
    const struct {
        const char* face;
        int weight;
        BYTE italic;
        int em;
        int width;
        int hinted;
    } cases[] = {
        {"Times New Roman", FW_NORMAL, 0, 9, 175, 171},  {"Times New Roman", FW_NORMAL, 0, 8, 149, 150},
        {"Times New Roman", FW_BOLD, 0, 8, 154, 151},    {"Arial", FW_NORMAL, 0, 7, 145, 141},
        {"Arial", FW_NORMAL, 0, 8, 150, 146},            {"Arial", FW_NORMAL, 1, 8, 150, 148},
    };
    // Grid-fitted sizes keep their hinted figures, which the unhinted ones would not be.
    const struct {
        const char* face;
        int weight;
        BYTE italic;
        int em;
        int width;
        int unhinted;
    } fitted[] = {
        {"Times New Roman", FW_NORMAL, 0, 11, 209, 214}, {"Times New Roman", FW_BOLD, 0, 9, 175, 179},
        {"Arial", FW_NORMAL, 0, 10, 210, 206},           {"Arial", FW_BOLD, 1, 11, 243, 239},
    };
    FontEngine fonts;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.weight) + " " + std::to_string(c.italic) + " " +
                     std::to_string(c.em));
        const FontRequest spec = Spec(-c.em, c.face, c.weight, c.italic);
        EXPECT_FALSE(fonts.Realize(spec, TextEncoding::Windows1252)->gridFit);
        EXPECT_EQ(Width(fonts, spec, fox), c.width) << "hinted: " << c.hinted;
    }
    for (const auto& c : fitted) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.weight) + " " + std::to_string(c.italic) + " " +
                     std::to_string(c.em));
        const FontRequest spec = Spec(-c.em, c.face, c.weight, c.italic);
        EXPECT_TRUE(fonts.Realize(spec, TextEncoding::Windows1252)->gridFit);
        EXPECT_EQ(Width(fonts, spec, fox), c.width) << "unhinted: " << c.unhinted;
    }
    const FontRequest serif9 = Spec(-9);
    EXPECT_EQ(Width(fonts, serif9, "T"), 6);
    EXPECT_EQ(Width(fonts, serif9, "w"), 7);
}

TEST(FontEngine, BoldIsWiderAndSyntheticBoldAddsOnePixelAGlyph)
{
    FontEngine fonts;
    const std::string text = "Hello world";
    EXPECT_GT(Width(fonts, Spec(-13, "Times New Roman", FW_BOLD), text), Width(fonts, Spec(-13), text));
    EXPECT_GT(Width(fonts, Spec(-13, "Arial", 900), text), Width(fonts, Spec(-13, "Arial", 699), text));

    // This family has one weight and no slant, so both are made up.
    const char* light = "DejaVu Sans Light";
    const auto regular = fonts.Realize(Spec(-13, light), TextEncoding::Windows1252);
    ASSERT_EQ(regular->Family(), "DejaVu Sans");
    const auto bold = fonts.Realize(Spec(-13, light, FW_BOLD), TextEncoding::Windows1252);
    EXPECT_TRUE(bold->syntheticBold);
    ExpectMetrics(bold->metrics, regular->metrics.tmAscent, regular->metrics.tmDescent, regular->metrics.tmHeight);
    EXPECT_EQ(Width(fonts, Spec(-13, light, FW_BOLD), text),
              Width(fonts, Spec(-13, light), text) + static_cast<int>(text.size()));
    const auto italic = fonts.Realize(Spec(-13, light, FW_NORMAL, 1), TextEncoding::Windows1252);
    EXPECT_TRUE(italic->syntheticItalic);
    EXPECT_FALSE(italic->syntheticBold);
    EXPECT_EQ(Width(fonts, Spec(-13, light, FW_NORMAL, 1), text), Width(fonts, Spec(-13, light), text));
}

TEST(FontEngine, ExtremeHeightsAreClampedAndLongTextsSaturate)
{
    FontEngine fonts;
    const auto largest = fonts.Realize(Spec(-FontEngine::kMaxEmHeight), TextEncoding::Windows1252);
    EXPECT_EQ(largest->emHeight, FontEngine::kMaxEmHeight);
    const std::string huge(1 << 20, 'W');
    for (int height : {INT_MIN, INT_MIN + 1, -2000000000, 2000000000, INT_MAX, 1, -1}) {
        SCOPED_TRACE(height);
        const auto font = fonts.Realize(Spec(height), TextEncoding::Windows1252);
        EXPECT_GE(font->emHeight, 1);
        EXPECT_LE(font->emHeight, FontEngine::kMaxEmHeight);
        if (height <= -2000000000) {
            EXPECT_EQ(font->emHeight, FontEngine::kMaxEmHeight);
            ExpectMetrics(font->metrics, largest->metrics.tmAscent, largest->metrics.tmDescent,
                          largest->metrics.tmHeight);
        }
        if (height >= 2000000000) {
            EXPECT_LE(font->metrics.tmHeight, height);
        }
        const std::int64_t one = Width(fonts, Spec(height), "W");
        const std::int64_t expected = std::min<std::int64_t>(one * static_cast<std::int64_t>(huge.size()), INT32_MAX);
        EXPECT_EQ(Width(fonts, Spec(height), huge), expected);
    }
    // three mebibytes of the widest letter overflow 32 bits at the largest size
    const std::string longer(3 << 20, 'W');
    EXPECT_EQ(Width(fonts, Spec(INT_MIN), longer), INT32_MAX);
}

// Text that grows ever larger (nested relative sizes) asks for a new height every time; past the
// largest em they are all one font, realized once.
TEST(FontEngine, HeightsPastTheLargestEmShareOneFont)
{
    FontEngine fonts;
    const auto largest = fonts.Realize(Spec(-FontEngine::kMaxEmHeight), TextEncoding::Windows1252);
    for (int height : {-FontEngine::kMaxEmHeight - 1, -5000, -2000000000, INT_MIN}) {
        SCOPED_TRACE(height);
        EXPECT_EQ(fonts.Realize(Spec(height), TextEncoding::Windows1252).get(), largest.get());
    }
    EXPECT_NE(fonts.Realize(Spec(-FontEngine::kMaxEmHeight + 1), TextEncoding::Windows1252).get(), largest.get());
    EXPECT_NE(fonts.Realize(Spec(-FontEngine::kMaxEmHeight - 1, "Arial"), TextEncoding::Windows1252).get(), largest.get());
}

TEST(FontEngine, FontsHeldByCallersOutliveTheCachesAndTheEngine)
{
    auto fonts = std::make_unique<FontEngine>();
    auto held = fonts->Realize(Spec(-13), TextEncoding::Windows1252);
    // far more sizes and faces than the caches keep
    for (int height = -1; height >= -600; --height)
        fonts->Realize(Spec(height, height % 2 ? "Arial" : "Courier New"), TextEncoding::Windows1252);
    EXPECT_EQ(fonts->Advance(*held, 'H'), fonts->Advance(*fonts->Realize(Spec(-13), TextEncoding::Windows1252), 'H'));
    EXPECT_NE(fonts->CairoFace(*held), nullptr);
    fonts.reset();
    EXPECT_EQ(held->Family(), "Liberation Serif");
}
