#include "platform/base/CodePageOption.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/AnsiCodePage.h"
#include "tests/support/ScopedCodePage.h"

TEST(CodePageOption, TheCommandLineChoosesUtf8OrKeepsWindows1252)
{
    const struct {
        std::vector<const char*> args;
        bool valid;
        UINT codePage;
    } cases[] = {
        {{}, true, CP_1252},
        {{"other", "--encoding=utf-8"}, true, CP_UTF8},
        {{"--encoding", "utf-8"}, true, CP_UTF8},
        {{"--encoding=windows-1252"}, true, CP_1252},
        // No file to look at: auto stays with the default.
        {{"--encoding=auto"}, true, CP_1252},
        {{"--encoding=utf8"}, false, CP_1252},
        {{"--encoding="}, false, CP_1252},
        {{"--encoding"}, false, CP_1252},
    };
    for (const auto& c : cases) {
        ScopedCodePage restore(CP_1252);
        std::string error;
        EXPECT_EQ(ApplyCodePageOption(static_cast<int>(c.args.size()), c.args.data(), error), c.valid);
        EXPECT_EQ(error.empty(), c.valid) << error;
        EXPECT_EQ(GetACP(), c.codePage);
    }
}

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
