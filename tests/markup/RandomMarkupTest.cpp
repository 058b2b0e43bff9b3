#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "markup/ApplyFontSize.h"
#include "tests/markup/PieceDump.h"

namespace {

// Fragments that reach every branch of the reader, glued at random with random bytes.
const char* const kFragments[] = {
    "<", ">", "&", ";", "=", "\"", " ", "\t", "\r\n", "<b>", "</b>", "<p align=right>", "</p>", "<center>",
    "</center>", "<a href=", "</a>", "<font size=", "+1", "-3", "2147483647", "</font>", "<font color=#",
    "red", "&amp;", "&lt;", "&quot", "<br>", "face=\"", "x", "\xe9",
};

std::string RandomMarkup(std::mt19937& random)
{
    std::string out;
    const int parts = std::uniform_int_distribution<int>(0, 60)(random);
    for (int i = 0; i < parts; ++i) {
        if (random() % 8 == 0)
            out += static_cast<char>(random() % 256);
        else
            out += kFragments[random() % (sizeof kFragments / sizeof *kFragments)];
    }
    return out;
}

}  // namespace

TEST(RandomMarkup, AnyBytesGiveConsistentPieces)
{
    std::mt19937 random(2026);
    for (int round = 0; round < 3000; ++round) {
        const std::string markup = RandomMarkup(random);
        const auto pieces = ReadPieces(CString(markup.data(), static_cast<int>(markup.size())));
        size_t textBytes = 0;
        for (const PieceView& p : pieces) {
            if (p.text != "\r\n")
                textBytes += p.text.size();
            EXPECT_TRUE(p.alignment >= 0 && p.alignment <= 2) << markup;
            // Every size change rescales from the 10-point base: the ratio never drifts.
            EXPECT_NEAR(p.style.pointSize / HtmlSizeScale(p.style.htmlSize), 10.0, 1e-9) << markup;
        }
        // Tags vanish and entities shrink, so decoded text is never longer than the markup.
        EXPECT_LE(textBytes, markup.size()) << markup;
    }
}
