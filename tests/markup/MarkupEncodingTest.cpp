#include "markup/MarkupEncoding.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/base/TextEncoding.h"

TEST(ChooseMarkupEncoding, AutoTakesUtf8ForAByteOrderMarkOrValidText)
{
    const struct {
        CString markup;
        EncodingChoice choice;
        TextEncoding encoding;
        int bomLength;
    } cases[] = {
        {"caf\xC3\xA9", EncodingChoice::Auto, TextEncoding::Utf8, 0},
        {"\xEF\xBB\xBFplain", EncodingChoice::Auto, TextEncoding::Utf8, 3},
        // A byte order mark says UTF-8 even when broken sequences follow.
        {"\xEF\xBB\xBF\xE9", EncodingChoice::Auto, TextEncoding::Utf8, 3},
        // Plain ASCII is valid UTF-8.
        {"plain ASCII", EncodingChoice::Auto, TextEncoding::Utf8, 0},
        {"", EncodingChoice::Auto, TextEncoding::Utf8, 0},
        {"caf\xE9", EncodingChoice::Auto, TextEncoding::Windows1252, 0},
        {"caf\xC3\xA9 and caf\xE9", EncodingChoice::Auto, TextEncoding::Windows1252, 0},
        {"\xEF\xBB", EncodingChoice::Auto, TextEncoding::Windows1252, 0},
        // Told the encoding, the bytes do not matter; only UTF-8 skips a byte order mark.
        {"caf\xE9", EncodingChoice::Utf8, TextEncoding::Utf8, 0},
        {"\xEF\xBB\xBFx", EncodingChoice::Utf8, TextEncoding::Utf8, 3},
        {"caf\xC3\xA9", EncodingChoice::Windows1252, TextEncoding::Windows1252, 0},
        {"\xEF\xBB\xBFx", EncodingChoice::Windows1252, TextEncoding::Windows1252, 0},
    };
    for (const auto& c : cases) {
        int bomLength = -1;
        EXPECT_EQ(ChooseMarkupEncoding(c.choice, c.markup, &bomLength), c.encoding) << c.markup;
        EXPECT_EQ(bomLength, c.bomLength) << c.markup;
    }
    EXPECT_EQ(ChooseMarkupEncoding(EncodingChoice::Auto, "\xC3\xA9", nullptr), TextEncoding::Utf8);
}

// Long markup is scanned by blocks: a byte that is not UTF-8 counts wherever it stands, at a
// block's edge or in the bytes after the last whole block.
TEST(ChooseMarkupEncoding, FindsTheOneByteThatIsNotUtf8AnywhereInLongMarkup)
{
    const std::string ascii(201, 'a');
    EXPECT_EQ(ChooseMarkupEncoding(EncodingChoice::Auto, CString(ascii.c_str()), nullptr), TextEncoding::Utf8);
    for (size_t at : {size_t{0}, size_t{62}, size_t{63}, size_t{64}, size_t{127}, size_t{128}, size_t{191}, size_t{192},
                      size_t{199}}) {
        std::string utf8 = ascii;
        utf8.replace(at, 2, "\xC3\xA9");
        EXPECT_EQ(ChooseMarkupEncoding(EncodingChoice::Auto, CString(utf8.c_str()), nullptr), TextEncoding::Utf8) << at;
        std::string ansi = ascii;
        ansi[at] = '\xE9';
        EXPECT_EQ(ChooseMarkupEncoding(EncodingChoice::Auto, CString(ansi.c_str()), nullptr), TextEncoding::Windows1252)
            << at;
    }
}

TEST(EncodingOption, NamesAreTheThreeOfTheCommandLine)
{
    EncodingChoice choice = EncodingChoice::Auto;
    EXPECT_TRUE(ParseEncodingChoice("utf-8", choice));
    EXPECT_EQ(choice, EncodingChoice::Utf8);
    EXPECT_TRUE(ParseEncodingChoice("windows-1252", choice));
    EXPECT_EQ(choice, EncodingChoice::Windows1252);
    EXPECT_TRUE(ParseEncodingChoice("auto", choice));
    EXPECT_EQ(choice, EncodingChoice::Auto);
    for (const char* name : {"", "UTF8", "cp1252", "utf-8 ", "latin-1"})
        EXPECT_FALSE(ParseEncodingChoice(name, choice)) << name;
    EXPECT_EQ(choice, EncodingChoice::Auto);
}
