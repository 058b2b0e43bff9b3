#include "markup/MarkupEncoding.h"

#include <gtest/gtest.h>

#include "platform/base/AnsiCodePage.h"

TEST(MarkupEncoding, AutoTakesUtf8ForAByteOrderMarkOrValidTextAboveAscii)
{
    const struct {
        CString markup;
        MarkupEncoding encoding;
        UINT codePage;
        int bomLength;
    } cases[] = {
        {"caf\xC3\xA9", MarkupEncoding::Auto, CP_UTF8, 0},
        {"\xEF\xBB\xBFplain", MarkupEncoding::Auto, CP_UTF8, 3},
        // A byte order mark says UTF-8 even when broken sequences follow.
        {"\xEF\xBB\xBF\xE9", MarkupEncoding::Auto, CP_UTF8, 3},
        {"plain ASCII", MarkupEncoding::Auto, CP_1252, 0},
        {"", MarkupEncoding::Auto, CP_1252, 0},
        {"caf\xE9", MarkupEncoding::Auto, CP_1252, 0},
        {"caf\xC3\xA9 and caf\xE9", MarkupEncoding::Auto, CP_1252, 0},
        {"\xEF\xBB", MarkupEncoding::Auto, CP_1252, 0},
        // Told the code page, the bytes do not matter; only UTF-8 skips a byte order mark.
        {"caf\xE9", MarkupEncoding::Utf8, CP_UTF8, 0},
        {"\xEF\xBB\xBFx", MarkupEncoding::Utf8, CP_UTF8, 3},
        {"caf\xC3\xA9", MarkupEncoding::Windows1252, CP_1252, 0},
        {"\xEF\xBB\xBFx", MarkupEncoding::Windows1252, CP_1252, 0},
    };
    for (const auto& c : cases) {
        int bomLength = -1;
        EXPECT_EQ(ChooseMarkupCodePage(c.encoding, c.markup, &bomLength), c.codePage) << c.markup;
        EXPECT_EQ(bomLength, c.bomLength) << c.markup;
    }
    EXPECT_EQ(ChooseMarkupCodePage(MarkupEncoding::Auto, "\xC3\xA9", nullptr), CP_UTF8);
}

TEST(MarkupEncoding, NamesAreTheThreeOfTheCommandLine)
{
    MarkupEncoding encoding = MarkupEncoding::Auto;
    EXPECT_TRUE(ParseMarkupEncoding("utf-8", encoding));
    EXPECT_EQ(encoding, MarkupEncoding::Utf8);
    EXPECT_TRUE(ParseMarkupEncoding("windows-1252", encoding));
    EXPECT_EQ(encoding, MarkupEncoding::Windows1252);
    EXPECT_TRUE(ParseMarkupEncoding("auto", encoding));
    EXPECT_EQ(encoding, MarkupEncoding::Auto);
    for (const char* name : {"", "UTF8", "cp1252", "utf-8 ", "latin-1"})
        EXPECT_FALSE(ParseMarkupEncoding(name, encoding)) << name;
    EXPECT_EQ(encoding, MarkupEncoding::Auto);
}
