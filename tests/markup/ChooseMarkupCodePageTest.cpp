#include "markup/ChooseMarkupCodePage.h"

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
