#include "platform/shell/CommandLine.h"

#include <gtest/gtest.h>

#include "platform/base/Cp1252.h"

namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, SplitsByWindowsRules)
{
    struct Case {
        const char* line;
        Args args;
    };
    const Case cases[] = {
        {"", {}},
        {" \t ", {}},
        {"prog", {"prog"}},
        {"  prog   a\tb  ", {"prog", "a", "b"}},
        {"prog  http://x", {"prog", "http://x"}},  // two blanks separate like one
        {"\"my prog\" \"a b\"", {"my prog", "a b"}},
        {"prog a\"b c\"d", {"prog", "ab cd"}},  // quotes group inside a word
        {"prog \"\"", {"prog", ""}},
        {"prog \"\" x", {"prog", "", "x"}},
        {"prog \"open", {"prog", "open"}},  // an unclosed quote runs to the end
        {"prog \"a \"\" b\"", {"prog", "a \" b"}},  // two quotes inside quotes: one literal
        {"prog a\\b c:\\d\\", {"prog", "a\\b", "c:\\d\\"}},  // backslashes alone are literal
        {"prog \\\"a", {"prog", "\"a"}},  // 1 backslash + quote: literal quote
        {"prog \\\\\"a b\"", {"prog", "\\a b"}},  // 2 + quote: one backslash, quote groups
        {"prog \\\\\\\"a", {"prog", "\\\"a"}},  // 3 + quote: one backslash, literal quote
        {"prog \"c:\\dir\\\\\" x", {"prog", "c:\\dir\\", "x"}},
        {"prog \"a\\\"b\"", {"prog", "a\"b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.args) << "line: " << c.line;
}

TEST(CommandLine, QuotedArgumentSplitsBackIntact)
{
    const char* arguments[] = {
        "plain",
        "",
        "a b",
        "tab\there",
        "say \"hi\"",
        "\"",
        "trailing\\",
        "trailing blank\\",
        "c:\\dir with blank\\\\",
        "back\\\"quote",
        "http://www.debian.org/a b?x=\"1\"&y=\\2",
        "\\\\\"\\",
        "line\nbreak",
    };
    for (const char* argument : arguments) {
        const std::string line = "prog " + QuoteCommandArgument(argument) + " next";
        EXPECT_EQ(SplitCommandLine(line), (Args{"prog", argument, "next"})) << "line: " << line;
    }
    // Nothing is quoted that needs no quotes.
    EXPECT_EQ(QuoteCommandArgument("http://www.debian.org"), "http://www.debian.org");
    EXPECT_EQ(QuoteCommandArgument("c:\\dir\\"), "c:\\dir\\");
}

TEST(ExecToCommandLine, TurnsFieldCodesIntoPlaceholder)
{
    struct Case {
        const char* exec;
        const char* command;
    };
    const Case cases[] = {
        {"browser %u", "browser %1"},
        {"browser %U", "browser %1"},
        {"viewer %f", "viewer %1"},
        {"viewer --files %F --end", "viewer --files %1 --end"},
        {"browser --new-window %u", "browser --new-window %1"},
        {"app %i %c %k %u", "app %1"},  // other codes and the arguments they made up go
        {"app --x=%d%u", "app --x=%1"},
        {"app 100%% %u", "app 100% %1"},
        {"\"/opt/My Browser/run\" %u", "\"/opt/My Browser/run\" %1"},
        {"app \"a \\\"quoted\\\" b\" %u", "app \"a \\\"quoted\\\" b\" %1"},
        {"app \"\" %u", "app \"\" %1"},
        {"browser", "browser"},
        {"app \"unclosed", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExecToCommandLine(c.exec), c.command) << "Exec=" << c.exec;
}

TEST(Cp1252, ConvertsToAndFromUtf8)
{
    struct Case {
        const char* ansi;
        const char* utf8;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x80 \x99 \x9F", "\xE2\x82\xAC \xE2\x84\xA2 \xC5\xB8"},
        {"\xA0\xFF", "\xC2\xA0\xC3\xBF"},
        {"\x81\x9D", "\xC2\x81\xC2\x9D"},  // bytes the code page leaves undefined
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(c.ansi), c.utf8) << c.ansi;
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.ansi) << c.ansi;
    }
    // What the code page cannot hold, and broken UTF-8.
    EXPECT_EQ(Utf8ToCp1252("\xE2\x86\x92|\xF0\x9F\x98\x80|\xC2\x80|\xC3|\xFF|\xE2\x82"), "?|?|?|?|?|??");
}

}  // namespace
