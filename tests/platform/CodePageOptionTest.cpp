#include "platform/base/CodePageOption.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/AnsiCodePage.h"
#include "tests/support/ScopedCodePage.h"

TEST(CodePageOption, NamesAreTheThreeOfTheCommandLine)
{
    CodePageChoice choice = CodePageChoice::Auto;
    EXPECT_TRUE(ParseCodePageChoice("utf-8", choice));
    EXPECT_EQ(choice, CodePageChoice::Utf8);
    EXPECT_TRUE(ParseCodePageChoice("windows-1252", choice));
    EXPECT_EQ(choice, CodePageChoice::Windows1252);
    EXPECT_TRUE(ParseCodePageChoice("auto", choice));
    EXPECT_EQ(choice, CodePageChoice::Auto);
    for (const char* name : {"", "UTF8", "cp1252", "utf-8 ", "latin-1"})
        EXPECT_FALSE(ParseCodePageChoice(name, choice)) << name;
    EXPECT_EQ(choice, CodePageChoice::Auto);
}
