/*
 * Checks that ParseEncodingChoice takes three exact names and refuses near misses in case,
 * spelling or trailing space.
 */
#include "platform/base/EncodingOption.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/TextEncoding.h"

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
    // The last accepted name left Auto here, so a rejected one must not have switched it to
    // another encoding.
    EXPECT_EQ(choice, EncodingChoice::Auto);
}
