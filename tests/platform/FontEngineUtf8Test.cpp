// Text in UTF-8: characters measured and drawn by code point, fallback faces for those the
// selected face lacks, and extents that never split a character.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <cairo.h>
#include <gtest/gtest.h>

#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiObjects.h"

namespace {

FontRequest Spec(int height, const char* face = "Times New Roman", int weight = FW_NORMAL)
{
    FontRequest spec;
    spec.height = height;
    spec.weight = weight;
    spec.face = face;
    return spec;
}

int Width(FontEngine& fonts, const FontRequest& spec, const std::string& text,
          TextEncoding encoding = TextEncoding::Utf8)
{
    return fonts.TextExtent(spec, encoding, text.data(), static_cast<int>(text.size())).cx;
}

const char kCjk[] = "\xE4\xB8\xAD";        // U+4E2D
const char kEmoji[] = "\xF0\x9F\x9A\x80";  // U+1F680, in no face of the set-up script but Symbola

}  // namespace

TEST(FontEngineUtf8, CharactersOfTheFaceMeasureAsTheirWindows1252Bytes)
{
    FontEngine fonts;
    const FontRequest spec = Spec(-17);
    const std::string ansi = "caf\xE9 \x80 \x93q\x94 \x97 \x8C";
    const int inAnsi = Width(fonts, spec, ansi, TextEncoding::Windows1252);
    EXPECT_EQ(Width(fonts, spec, "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\x94 \xC5\x92"), inAnsi);
    // The bytes that were those characters in Windows-1252 are broken UTF-8 now.
    EXPECT_NE(Width(fonts, spec, ansi), inAnsi);
}

TEST(FontEngineUtf8, CharactersTheFaceLacksComeFromAFallbackAtTheSameEmHeight)
{
    FontEngine fonts;
    for (const int weight : {FW_NORMAL, FW_BOLD}) {
        const auto font = fonts.Realize(Spec(-20, "Times New Roman", weight), TextEncoding::Utf8);
        const TEXTMETRICA before = font->metrics;
        for (const char32_t code : {char32_t{0x4E2D}, char32_t{0x1F680}}) {
            const CodePointGlyph glyph = fonts.GlyphOf(*font, code);
            ASSERT_NE(glyph.font, font.get()) << std::hex << code;
            EXPECT_NE(glyph.glyph, 0u);
            EXPECT_EQ(glyph.font->emHeight, 20);
            EXPECT_GT(glyph.advance, 5);
            EXPECT_NE(glyph.font->Family(), "Liberation Serif");
            // Asked again, the same glyph from the same fallback.
            const CodePointGlyph again = fonts.GlyphOf(*font, code);
            EXPECT_EQ(again.font, glyph.font);
            EXPECT_EQ(again.glyph, glyph.glyph);
        }
        // The line keeps the selected font's metrics.
        EXPECT_EQ(fonts.Metrics(Spec(-20, "Times New Roman", weight), TextEncoding::Utf8).tmAscent, before.tmAscent);
        EXPECT_EQ(fonts.TextExtent(Spec(-20, "Times New Roman", weight), TextEncoding::Utf8, kCjk, 3).cy, before.tmHeight);
        EXPECT_EQ(fonts.GlyphOf(*font, 0xE9).font, font.get());
    }
    const auto font = fonts.Realize(Spec(-20), TextEncoding::Utf8);
    EXPECT_EQ(fonts.GlyphOf(*font, 0x4E2D).font->Family(), "WenQuanYi Micro Hei");
    EXPECT_EQ(fonts.GlyphOf(*font, 0x1F680).font->Family(), "Symbola");
}

TEST(FontEngineUtf8, ACharacterNoFaceHasIsTheSelectedFacesMissingGlyph)
{
    FontEngine fonts;
    const auto font = fonts.Realize(Spec(-20), TextEncoding::Utf8);
    // U+0378 is unassigned; U+10FFFD is private use in the last plane.
    for (const char32_t code : {char32_t{0x0378}, char32_t{0x10FFFD}}) {
        const CodePointGlyph glyph = fonts.GlyphOf(*font, code);
        EXPECT_EQ(glyph.font, font.get());
        EXPECT_EQ(glyph.glyph, 0u);
        EXPECT_EQ(glyph.advance, fonts.Advance(*font, 0x01));
    }
}

TEST(FontEngineUtf8, PrefixesEndingBetweenCharactersMeasureAsAlone)
{
    FontEngine fonts;
    const std::string text = std::string("a\xC3\xA9") + kCjk + kEmoji + "\xE2\x82" + "z\xCE\xB1\xF0\x9F";
    // Where each character ends: the broken ones are one character each.
    const std::vector<int> ends = {1, 3, 6, 10, 12, 13, 15, 17};
    const int length = static_cast<int>(text.size());
    for (const FontRequest& spec : {Spec(-17), Spec(-13, "Arial", FW_BOLD), Spec(-15, "Nowhere")}) {
        std::vector<int> dx(text.size(), -1);
        int fit = -1;
        const SIZE whole = fonts.TextExtentEx(spec, TextEncoding::Utf8, text.data(), length, INT_MAX, &fit, dx.data());
        EXPECT_EQ(whole.cx, Width(fonts, spec, text));
        EXPECT_EQ(fit, length);
        int previous = 0;
        size_t next = 0;
        for (int i = 0; i < length; ++i) {
            if (i + 1 == ends[next]) {
                const int alone = Width(fonts, spec, text.substr(0, static_cast<size_t>(i + 1)));
                EXPECT_EQ(dx[static_cast<size_t>(i)], alone) << "prefix of " << i + 1;
                EXPECT_GT(alone, previous) << "prefix of " << i + 1;
                previous = alone;
                ++next;
                // Just short of a character's extent, the fit stops before it.
                fonts.TextExtentEx(spec, TextEncoding::Utf8, text.data(), length, alone - 1, &fit, nullptr);
                EXPECT_EQ(fit, next > 1 ? ends[next - 2] : 0) << "within " << alone - 1;
                fonts.TextExtentEx(spec, TextEncoding::Utf8, text.data(), length, alone, &fit, nullptr);
                EXPECT_EQ(fit, i + 1) << "within " << alone;
            } else {
                // Inside a character: the extent before it.
                EXPECT_EQ(dx[static_cast<size_t>(i)], previous) << "byte " << i;
            }
        }
    }
}

// Words are cached a font, a short one's bytes and extents in its slot of the table: whatever
// came before, a word measures as its drawn glyphs advance, and ends its fit between clusters.
TEST(FontEngineUtf8, CachedWordsMeasureAsTheirGlyphsAdvanceWhateverWasMeasuredBefore)
{
    // Words of 1 to 20 bytes with kerning pairs, each beside copies differing in one byte; marks
    // and a CJK character make clusters of several bytes.
    std::vector<std::string> words;
    const std::string letters = "AVATAWAYToVaLTfiffPAyWe";
    for (size_t length = 1; length <= 20; ++length) {
        const std::string word = letters.substr(0, length);
        words.push_back(word);
        for (size_t at = 0; at < length; ++at) {
            std::string other = word;
            other[at] = other[at] == 'i' ? 'm' : 'i';
            words.push_back(other);
        }
    }
    for (const char* marked : {"e\xCC\x81", "Ae\xCC\x81\xCC\xA3V", "AVAe\xCC\x81\xCC\xA3TAWAYTo", "AVATAWAYToe\xCC\x81\xCC\xA3"})
        words.emplace_back(marked);
    words.push_back(std::string("To") + kCjk + "AV" + kCjk);

    for (const FontRequest& spec : {Spec(-17), Spec(-13, "Arial", FW_BOLD)}) {
        FontEngine drawn;
        FontEngine forward;
        FontEngine backward;
        const auto font = drawn.Realize(spec, TextEncoding::Utf8);
        std::vector<std::vector<int>> measured[2];
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < words.size(); ++i) {
                for (const bool reversed : {false, true}) {
                    const std::string& word = words[reversed ? words.size() - 1 - i : i];
                    std::vector<int> dx(word.size(), -1);
                    (reversed ? backward : forward)
                        .TextExtentEx(spec, TextEncoding::Utf8, word.data(), static_cast<int>(word.size()), INT_MAX,
                                      nullptr, dx.data());
                    if (!reversed) {
                        measured[pass].push_back(dx);
                    } else if (pass == 1) {
                        EXPECT_EQ(dx, measured[0][words.size() - 1 - i]) << "'" << word << "' measured backward";
                    }
                }
            }
        }
        EXPECT_EQ(measured[1], measured[0]);

        for (size_t w = 0; w < words.size(); ++w) {
            const std::string& word = words[w];
            const int length = static_cast<int>(word.size());
            std::vector<ShapedGlyph> glyphs;
            drawn.ShapeUtf8(*font, word.data(), length, false, glyphs);
            // Each byte's extent from the glyphs: a cluster's last byte after its glyphs, the others before.
            std::vector<int> expected(word.size());
            std::vector<bool> ends(word.size(), false);
            int x = 0;
            for (int start = 0; start < length;) {
                int next = length;
                for (const ShapedGlyph& glyph : glyphs) {
                    if (glyph.cluster == start)
                        x += glyph.advance;
                    if (glyph.cluster > start)
                        next = std::min(next, glyph.cluster);
                }
                std::fill(expected.begin() + start, expected.begin() + next - 1, start > 0 ? expected[static_cast<size_t>(start - 1)] : 0);
                expected[static_cast<size_t>(next - 1)] = x;
                ends[static_cast<size_t>(next - 1)] = true;
                start = next;
            }
            EXPECT_EQ(measured[0][w], expected) << "'" << word << "'";
            for (int k = 0; k < length; ++k) {
                if (!ends[static_cast<size_t>(k)])
                    continue;
                int fit = -1;
                forward.TextExtentEx(spec, TextEncoding::Utf8, word.data(), length, expected[static_cast<size_t>(k)], &fit, nullptr);
                int last = k + 1;
                while (last < length && expected[static_cast<size_t>(last)] == expected[static_cast<size_t>(k)])
                    ++last;
                while (last > k + 1 && !ends[static_cast<size_t>(last - 1)])
                    --last;
                EXPECT_EQ(fit, last) << "'" << word << "' within " << expected[static_cast<size_t>(k)];
            }
        }
    }
}

TEST(FontEngineUtf8, FallbackGlyphsAreDrawnWhereTheyAreMeasured)
{
    FontEngine fonts;
    const FontRequest spec = Spec(-24);
    const std::string text = std::string("x") + kCjk + kEmoji + "x";
    ImageDevice image(fonts, 200, 40);
    CDC dc;
    dc.Attach(image.CreateDC());
    dc.SetTextEncoding(TextEncoding::Utf8);
    CFont font;
    font.Attach(CreateFontA(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman"));
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    RECT rect{10, 5, 200, 40};
    dc.DrawTextA(text.data(), static_cast<int>(text.size()), &rect, DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(old);

    const std::string path = testing::TempDir() + "/orvanto-utf8-fallback.png";
    std::string reason;
    ASSERT_TRUE(image.WritePng(path, reason)) << reason;
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    const auto ink = [&](int left, int right) {
        int count = 0;
        const int stride = cairo_image_surface_get_stride(png);
        const unsigned char* data = cairo_image_surface_get_data(png);
        for (int y = 0; y < cairo_image_surface_get_height(png); ++y)
            for (int x = std::max(left, 0); x < right; ++x)
                count += (reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFF) != 0xFFFFFF;
        return count;
    };
    // Each character's cell as the advances place it; a character shows in its own cell.
    int x = 10;
    for (const std::string& ch : {std::string("x"), std::string(kCjk), std::string(kEmoji), std::string("x")}) {
        const int advance = Width(fonts, spec, ch);
        EXPECT_GT(ink(x + 1, x + advance - 1), 20) << ch;
        x += advance;
    }
    EXPECT_EQ(x - 10, Width(fonts, spec, text));
    EXPECT_EQ(ink(x + 2, 200), 0);
    cairo_surface_destroy(png);
    std::remove(path.c_str());
}

TEST(FontEngineUtf8, FaceNamesAreReadInTheEncoding)
{
    // The Chinese name of WenQuanYi Micro Hei, which its face file also states.
    const char chinese[] = "\xE6\x96\x87\xE6\xB3\x89\xE9\xA9\xBF\xE5\xBE\xAE\xE7\xB1\xB3\xE9\xBB\x91";
    {
        FontEngine fonts;
            EXPECT_EQ(fonts.Realize(Spec(-13, chinese), TextEncoding::Utf8)->Family(), "WenQuanYi Micro Hei");
    }
    // The same bytes in Windows-1252 are Latin letters and symbols that name no face.
    FontEngine fonts;
    EXPECT_NE(fonts.Realize(Spec(-13, chinese), TextEncoding::Windows1252)->Family(), "WenQuanYi Micro Hei");
}
