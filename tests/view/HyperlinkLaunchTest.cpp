#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/shell/CommandLine.h"
#include "view/BuildLaunchCommand.h"
#include "view/HyperlinkErrorMessage.h"

namespace {

using Args = std::vector<std::string>;

struct Built {
    // 0 when built, else the launch error the refusal reports.
    UINT refusal;
    bool fits;
    std::string line;
};

Built Build(const std::string& commandTemplate, const std::string& target)
{
    char command[kLaunchCommandSize + 8];
    std::memset(command, '#', sizeof command);
    std::memcpy(command, commandTemplate.c_str(), commandTemplate.size() + 1);
    const UINT refusal = BuildLaunchCommand(command, target.c_str());
    EXPECT_EQ(std::string(command + kLaunchCommandSize, 8), std::string(8, '#'));
    return {refusal, refusal == 0, command};
}

TEST(BuildLaunchCommand, CutsTemplateAndAppendsTarget)
{
    struct Case {
        const char* commandTemplate;
        const char* target;
        const char* line;
        Args args;
    };
    const Case cases[] = {
        {"browser %1", "http://www.debian.org", "browser  http://www.debian.org", {"browser", "http://www.debian.org"}},
        // The quoted form ends the command before its quote; the blank before it stays.
        {"\"/opt/web/browser\" -url \"%1\"", "http://x.org/",
         "\"/opt/web/browser\" -url  http://x.org/", {"/opt/web/browser", "-url", "http://x.org/"}},
        // Arguments after a bare placeholder are lost.
        {"browser %1 --new-tab --private", "a.htm", "browser  a.htm", {"browser", "a.htm"}},
        // The quoted placeholder is looked for first, so an earlier bare one stays in.
        {"browser %1 -x \"%1\" -y", "a.htm", "browser %1 -x  a.htm", {"browser", "%1", "-x", "a.htm"}},
        // Without a placeholder the target follows the whole template.
        {"browser --remote", "a.htm", "browser --remote a.htm", {"browser", "--remote", "a.htm"}},
        {"%1", "a.htm", " a.htm", {"a.htm"}},
        {"browser %2 %10", "a.htm", "browser %2  a.htm", {"browser", "%2", "a.htm"}},
        // Blanks, quotes and backslashes of the target cannot make more arguments of it.
        {"browser %1", "my page.htm", "browser  \"my page.htm\"", {"browser", "my page.htm"}},
        {"browser \"%1\"", "a\" --evil \"b", "browser  \"a\\\" --evil \\\"b\"", {"browser", "a\" --evil \"b"}},
        {"browser %1", "dir with blank\\", "browser  \"dir with blank\\\\\"", {"browser", "dir with blank\\"}},
        {"browser %1", "c:\\pages\\a.htm", "browser  c:\\pages\\a.htm", {"browser", "c:\\pages\\a.htm"}},
    };
    for (const Case& c : cases) {
        const Built built = Build(c.commandTemplate, c.target);
        EXPECT_TRUE(built.fits) << c.commandTemplate;
        EXPECT_EQ(built.line, c.line) << c.commandTemplate << " with " << c.target;
        EXPECT_EQ(SplitCommandLine(built.line), c.args) << c.commandTemplate << " with " << c.target;
    }
}

// A program reads an argument that begins with '-', '+', '@' or a blank as an option, a command
// or a response file; with "./" in front it names the same relative path and is none of these.
TEST(BuildLaunchCommand, NoTargetReachesTheProgramAsAnOption)
{
    struct Case {
        const char* target;
        const char* argument;
    };
    const Case cases[] = {
        {"-x", "./-x"},
        {"--x=y", "./--x=y"},
        {"-", "./-"},
        {"--", "./--"},
        {"+cmd", "./+cmd"},
        {"+:!touch /tmp/x", "./+:!touch /tmp/x"},
        {"@file", "./@file"},
        {"   ", "./   "},
        {" -x", "./ -x"},
        {"\t--x", "./\t--x"},
        {"\"--x\"", "./\"--x\""},
        {"%1", "./%1"},
        {"~/page.htm", "./~/page.htm"},
        {"\xE9t\xE9.htm", "./\xE9t\xE9.htm"},  // a letter, but not an ASCII one
        // Addresses and paths go as they are.
        {"http://www.debian.org/", "http://www.debian.org/"},
        {"https://x.org/?a=-b", "https://x.org/?a=-b"},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
        {"file:///tmp/page.htm", "file:///tmp/page.htm"},
        {"www.debian.org", "www.debian.org"},
        {"page.htm", "page.htm"},
        {"Page-1.htm", "Page-1.htm"},
        {"2024/-x.htm", "2024/-x.htm"},
        {"./-x", "./-x"},
        {"../pages/a.htm", "../pages/a.htm"},
        {".hidden", ".hidden"},
        {"/tmp/page.htm", "/tmp/page.htm"},
        {"\\\\server\\pages\\a.htm", "\\\\server\\pages\\a.htm"},
        {"c:\\pages\\a.htm", "c:\\pages\\a.htm"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(MakeTargetArgument(c.target)), c.argument) << c.target;
        for (const char* commandTemplate : {"browser %1", "\"/opt/web/browser\" --new-tab \"%1\""}) {
            const Built built = Build(commandTemplate, c.target);
            ASSERT_TRUE(built.fits) << commandTemplate << " with " << c.target;
            const Args args = SplitCommandLine(built.line);
            ASSERT_EQ(args.size(), commandTemplate[0] == '"' ? 3u : 2u) << built.line;
            EXPECT_EQ(args.back(), c.argument) << built.line;
        }
    }
}

TEST(BuildLaunchCommand, RefusesLineLongerThanBuffer)
{
    const std::string commandTemplate = "browser \"%1\"";  // cut to "browser "
    const std::string prefix = "browser  ";
    const size_t room = static_cast<size_t>(kLaunchCommandSize) - 1 - prefix.size();

    const Built longest = Build(commandTemplate, std::string(room, 'a'));
    EXPECT_TRUE(longest.fits);
    EXPECT_EQ(longest.line, prefix + std::string(room, 'a'));

    const Built tooLong = Build(commandTemplate, std::string(room + 1, 'a'));
    EXPECT_EQ(tooLong.refusal, ERROR_BAD_LENGTH);
    EXPECT_EQ(tooLong.line, commandTemplate);  // left as it was

    // Quoting counts: a target that fits bare no longer fits once quoted.
    const std::string blanks = std::string(room - 1, 'a') + " ";
    EXPECT_FALSE(Build(commandTemplate, blanks).fits);
    EXPECT_FALSE(Build(commandTemplate, std::string(5000, 'b')).fits);

    // So does the "./" in front of an option-shaped target.
    EXPECT_EQ(Build(commandTemplate, std::string(room - 2, '-')).line, prefix + "./" + std::string(room - 2, '-'));
    EXPECT_EQ(Build(commandTemplate, std::string(room - 1, '-')).refusal, ERROR_BAD_LENGTH);
}

// A template whose cut leaves a quote open would take the target into one of its arguments,
// where blanks and quotes of the target could make more arguments of it.
TEST(BuildLaunchCommand, RefusesTemplateLeftInsideQuotes)
{
    const char* const refused[] = {
        "browser \"%1",
        "\"/opt/My Browser/run %1",
        "browser \"--title=My Page %1\"",
        "browser \"a\"\"b %1",  // two quotes inside quotes are one literal quote
    };
    for (const char* commandTemplate : refused) {
        const Built built = Build(commandTemplate, "a b\" c");
        EXPECT_EQ(built.refusal, SE_ERR_ASSOCINCOMPLETE) << commandTemplate;
        EXPECT_EQ(built.line, commandTemplate);
    }

    struct Case {
        const char* commandTemplate;
        Args args;
    };
    const Case built[] = {
        {"browser \\\"%1", {"browser", "\"", "a b\" c"}},  // an escaped quote groups nothing
        {"browser \"a\"\"%1\"", {"browser", "a", "a b\" c"}},
        {"browser \"say \\\"hi\\\"\" %1", {"browser", "say \"hi\"", "a b\" c"}},
    };
    for (const Case& c : built) {
        const Built result = Build(c.commandTemplate, "a b\" c");
        EXPECT_TRUE(result.fits) << c.commandTemplate;
        EXPECT_EQ(SplitCommandLine(result.line), c.args) << c.commandTemplate;
    }
}

TEST(HyperlinkErrorMessage, NamesEachCode)
{
    struct Case {
        UINT code;
        const char* text;
    };
    const Case cases[] = {
        {0, "The operating system is out\nof memory or resources."},
        {2, "The specified file was not found."},
        {3, "The specified path was not found."},
        {5, "The operating system denied\naccess to the specified file."},
        {8, "There was not enough memory to complete the operation."},
        {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
        {24, "The link target is too long\nfor the program's command line."},
        {26, "A sharing violation occurred. "},
        {27, "The filename association is\nincomplete or invalid."},
        {28, "The DDE transaction could not\nbe completed because the request timed out."},
        {29, "The DDE transaction failed."},
        {30, "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."},
        {31, "There is no application associated\nwith the given filename extension."},
        {32, "The specified dynamic-link library was not found."},
        {1, "Unknown Error (1) occurred."},
        {4, "Unknown Error (4) occurred."},
        {12, "Unknown Error (12) occurred."},
        {25, "Unknown Error (25) occurred."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(HyperlinkErrorMessage(c.code)), std::string("Unable to open hyperlink:\r\n") + c.text)
            << c.code;
}

}  // namespace
