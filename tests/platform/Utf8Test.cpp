#include "platform/base/Utf8.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/TextEncoding.h"

namespace {

// Every character of text, U+FFFD for each maximal subpart, with the bytes each took.
std::vector<std::pair<char32_t, int>> Decode(const std::string& text)
{
    std::vector<std::pair<char32_t, int>> out;
    for (size_t pos = 0; pos < text.size();) {
        const Utf8Char ch = DecodeUtf8Char(text.data() + pos, text.size() - pos);
        EXPECT_EQ(ch.valid, ch.code != kReplacementCharacter || text.compare(pos, 3, "\xEF\xBF\xBD") == 0);
        out.emplace_back(ch.code, ch.length);
        pos += static_cast<size_t>(ch.length);
    }
    return out;
}

}  // namespace

TEST(Utf8, DecodesEachCharacterOrMaximalSubpart)
{
    constexpr char32_t R = kReplacementCharacter;
    const struct {
        std::string text;
        std::vector<std::pair<char32_t, int>> chars;
    } cases[] = {
        {"a\x7F", {{'a', 1}, {0x7F, 1}}},
        {"\xC2\x80\xDF\xBF", {{0x80, 2}, {0x7FF, 2}}},
        {"\xE0\xA0\x80\xEF\xBF\xBD\xED\x9F\xBF", {{0x800, 3}, {0xFFFD, 3}, {0xD7FF, 3}}},
        {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", {{0x10000, 4}, {0x10FFFF, 4}}},
        // The example of the Unicode standard: one replacement for each maximal subpart.
        {"a\xF1\x80\x80\xE1\x80\xC2" "b\x80" "c\x80\xBF" "d",
         {{'a', 1}, {R, 3}, {R, 2}, {R, 1}, {'b', 1}, {R, 1}, {'c', 1}, {R, 1}, {R, 1}, {'d', 1}}},
        // Overlong forms, surrogates and values past U+10FFFF start no sequence.
        {"\xC0\xAF\xC1\xBF", {{R, 1}, {R, 1}, {R, 1}, {R, 1}}},
        {"\xE0\x9F\x80", {{R, 1}, {R, 1}, {R, 1}}},
        {"\xED\xA0\x80", {{R, 1}, {R, 1}, {R, 1}}},
        {"\xF0\x8F\xBF\xBF", {{R, 1}, {R, 1}, {R, 1}, {R, 1}}},
        {"\xF4\x90\x80\x80\xF5\xFF", {{R, 1}, {R, 1}, {R, 1}, {R, 1}, {R, 1}, {R, 1}}},
        // Cut short by the end of the text or by another character.
        {"\xE2\x82", {{R, 2}}},
        {"\xF0\x9F\x98", {{R, 3}}},
        {"\xF0\x9F\x98<", {{R, 3}, {'<', 1}}},
        {"\xC3\xC3\xA9", {{R, 1}, {0xE9, 2}}},
        {std::string("\xE2\0\xAC", 3), {{R, 1}, {0, 1}, {R, 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decode(c.text), c.chars) << c.text;
}

TEST(Utf8, ValidOnlyWithoutAnyBrokenSequence)
{
    EXPECT_TRUE(IsValidUtf8("", 0));
    EXPECT_TRUE(IsValidUtf8("caf\xC3\xA9 \xF0\x9F\x98\x80 \xEF\xBF\xBD", 15));
    // The three bytes of a cut four-byte character are one replacement of length 3.
    for (const char* broken : {"\xF0\x9F\x98!", "\xE9t\xE9", "\xC0\x80", "\xED\xB0\x80", "\x80"})
        EXPECT_FALSE(IsValidUtf8(broken, std::char_traits<char>::length(broken))) << broken;
}

TEST(TextEncoding, ConvertsToUtf8AsTheEncodingSays)
{
    EXPECT_EQ(ToUtf8(TextEncoding::Utf8, "caf\xC3\xA9 \xF0\x9F\x98\x80"), "caf\xC3\xA9 \xF0\x9F\x98\x80");
    // What the toolkit gets is always valid.
    EXPECT_EQ(ToUtf8(TextEncoding::Utf8, "\xE9t\xE2\x82"), "\xEF\xBF\xBDt\xEF\xBF\xBD");
    EXPECT_EQ(ValidUtf8("\xE9t\xE2\x82"), "\xEF\xBF\xBDt\xEF\xBF\xBD");
    EXPECT_EQ(ToUtf8(TextEncoding::Windows1252, "caf\xE9"), "caf\xC3\xA9");
}

TEST(TextEncoding, ByteOffsetsBecomeCharacterOffsetsAsTheTextIsConverted)
{
    const struct {
        TextEncoding encoding;
        std::string text;
        std::string utf8;
        std::vector<int> offsets;
    } cases[] = {
        {TextEncoding::Windows1252, "a\xE9" "b", "a\xC3\xA9" "b", {0, 1, 2, 3}},
        {TextEncoding::Windows1252, "", "", {0}},
        // A cut four-byte character is one U+FFFD, as wide as one character.
        {TextEncoding::Utf8, "a\xC3\xA9\xF0\x9F\x98" "b", "a\xC3\xA9\xEF\xBF\xBD" "b", {0, 1, 1, 2, 2, 2, 3, 4}},
        {TextEncoding::Utf8, "\xE2\x82\xAC\x80", "\xE2\x82\xAC\xEF\xBF\xBD", {0, 0, 0, 1, 2}},
    };
    for (const auto& c : cases) {
        std::vector<int> offsets;
        EXPECT_EQ(ToUtf8(c.encoding, c.text, offsets), c.utf8);
        EXPECT_EQ(offsets, c.offsets) << c.text;
        EXPECT_EQ(ToUtf8(c.encoding, c.text), c.utf8);
    }
}
