#include "markup/ChooseMarkupCodePage.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/base/AnsiCodePage.h"

TEST(ChooseMarkupCodePage, AutoTakesUtf8ForAByteOrderMarkOrValidTextAboveAscii)
{
    const struct {
        CString markup;
        CodePageChoice choice;
        UINT codePage;
        int bomLength;
    } cases[] = {
        {"caf\xC3\xA9", CodePageChoice::Auto, CP_UTF8, 0},
        {"\xEF\xBB\xBFplain", CodePageChoice::Auto, CP_UTF8, 3},
        // A byte order mark says UTF-8 even when broken sequences follow.
        {"\xEF\xBB\xBF\xE9", CodePageChoice::Auto, CP_UTF8, 3},
        {"plain ASCII", CodePageChoice::Auto, CP_1252, 0},
        {"", CodePageChoice::Auto, CP_1252, 0},
        {"caf\xE9", CodePageChoice::Auto, CP_1252, 0},
        {"caf\xC3\xA9 and caf\xE9", CodePageChoice::Auto, CP_1252, 0},
        {"\xEF\xBB", CodePageChoice::Auto, CP_1252, 0},
        // Told the code page, the bytes do not matter; only UTF-8 skips a byte order mark.
        {"caf\xE9", CodePageChoice::Utf8, CP_UTF8, 0},
        {"\xEF\xBB\xBFx", CodePageChoice::Utf8, CP_UTF8, 3},
        {"caf\xC3\xA9", CodePageChoice::Windows1252, CP_1252, 0},
        {"\xEF\xBB\xBFx", CodePageChoice::Windows1252, CP_1252, 0},
    };
    for (const auto& c : cases) {
        int bomLength = -1;
        EXPECT_EQ(ChooseMarkupCodePage(c.choice, c.markup, &bomLength), c.codePage) << c.markup;
        EXPECT_EQ(bomLength, c.bomLength) << c.markup;
    }
    EXPECT_EQ(ChooseMarkupCodePage(CodePageChoice::Auto, "\xC3\xA9", nullptr), CP_UTF8);
}

// Long markup is scanned by blocks: a character above ASCII counts wherever it stands, at a
// block's edge or in the bytes after the last whole block.
TEST(ChooseMarkupCodePage, FindsTheOneByteAboveAsciiAnywhereInLongMarkup)
{
    const std::string ascii(201, 'a');
    EXPECT_EQ(ChooseMarkupCodePage(CodePageChoice::Auto, CString(ascii.c_str()), nullptr), CP_1252);
    for (size_t at : {size_t{0}, size_t{62}, size_t{63}, size_t{64}, size_t{127}, size_t{128}, size_t{191}, size_t{192},
                      size_t{199}}) {
        std::string markup = ascii;
        markup.replace(at, 2, "\xC3\xA9");
        EXPECT_EQ(ChooseMarkupCodePage(CodePageChoice::Auto, CString(markup.c_str()), nullptr), CP_UTF8) << at;
    }
}
