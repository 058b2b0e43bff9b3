/*
 * Feeds argument lists to ParseCommandLineOptions and compares the parsed fields of accepted
 * lists, and the exact message of refused ones, with what tables expect. Args turns each row into
 * a CStringArray, and the table loops parse it into fresh options and a fresh error string, so no
 * row sees what an earlier one left. The last two tests check the help text and the version text.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "app/CommandLineOptions.h"
#include "demo/DemoResources.h"

namespace {

// The items hold no program name: the first one is already an argument, and an empty list stands
// for a program started without any.
CStringArray Args(std::initializer_list<const char*> items)
{
    CStringArray args;
    for (const char* item : items)
        args.Add(item);
    return args;
}

}  // namespace

TEST(CommandLineOptions, AcceptedCommandLines)
{
    struct Case {
        // The array behind each list lives as long as the cases table. A copy of a Case does not
        // extend that, so one kept beyond the test would refer to a dead array.
        std::initializer_list<const char*> args;
        bool help, version, hasFile;
        const char* file;
        // Rows that leave this out expect Auto, so they also check the default when no encoding is
        // given.
        EncodingChoice encoding = EncodingChoice::Auto;
    };
    const Case cases[] = {
        {{}, false, false, false, ""},
        {{"doc.markup"}, false, false, true, "doc.markup"},
        {{"-"}, false, false, true, "-"},
        {{"--help"}, true, false, false, ""},
        {{"--version", "doc.markup"}, false, true, true, "doc.markup"},
        {{"--encoding=windows-1252", "a"}, false, false, true, "a", EncodingChoice::Windows1252},
        {{"--encoding", "windows-1252", "a"}, false, false, true, "a", EncodingChoice::Windows1252},
        {{"--encoding=utf-8", "a"}, false, false, true, "a", EncodingChoice::Utf8},
        {{"--encoding", "auto", "a"}, false, false, true, "a", EncodingChoice::Auto},
        // After "--" an option-like name is a file, and "-" still standard input.
        {{"--", "--help"}, false, false, true, "--help"},
        {{"--", "-"}, false, false, true, "-"},
        {{"a", "--help"}, true, false, true, "a"},
        // An empty name is a file that cannot be read, not the demonstration.
        {{""}, false, false, true, ""},
    };
    for (const Case& c : cases) {
        CCommandLineOptions options;
        CString error;
        // The first row has no arguments, and reading the first item of an empty list would be
        // undefined.
        const std::string shown = c.args.size() ? *c.args.begin() : "(none)";
        // A refused row ends the test here, since the fields compared below mean something only
        // after a successful parse.
        ASSERT_TRUE(ParseCommandLineOptions(Args(c.args), options, error)) << shown << ": " << error;
        EXPECT_EQ(bool(options.showHelp), c.help) << shown;
        EXPECT_EQ(bool(options.showVersion), c.version) << shown;
        EXPECT_EQ(bool(options.hasFile), c.hasFile) << shown;
        // Compares characters, not pointers. The name is empty both without a file and for an
        // empty argument, so only hasFile tells those two rows apart.
        EXPECT_STREQ(options.fileName, c.file) << shown;
        EXPECT_EQ(options.encoding, c.encoding) << shown;
    }
}

TEST(CommandLineOptions, TheFormatIsTheFilesNameUnlessGiven)
{
    struct Case {
        std::initializer_list<const char*> args;
        // Empty when no format is given: the parser does not look at the extension, so "a.html"
        // alone yields nullopt and not Html.
        std::optional<MarkupFormat> format;
    };
    const Case cases[] = {
        {{"a.html"}, std::nullopt},
        {{"--format=html", "a.markup"}, MarkupFormat::Html},
        {{"--format", "markup", "a.html"}, MarkupFormat::Markup},
    };
    for (const Case& c : cases) {
        CCommandLineOptions options;
        CString error;
        ASSERT_TRUE(ParseCommandLineOptions(Args(c.args), options, error)) << error;
        EXPECT_EQ(options.format, c.format) << *c.args.begin();
    }
    CCommandLineOptions options;
    CString error;
    EXPECT_FALSE(ParseCommandLineOptions(Args({"--format=xhtml"}), options, error));
    EXPECT_STREQ(error, "orvanto2: invalid argument 'xhtml' for '--format' (valid: markup, html)");
    // The error still holds the previous message, so the exact comparison below also requires a
    // failing parse to replace the text and not append to it.
    EXPECT_FALSE(ParseCommandLineOptions(Args({"--format"}), options, error));
    EXPECT_STREQ(error, "orvanto2: option '--format' requires an argument");
}

TEST(CommandLineOptions, UsageErrorsNameWhatIsWrong)
{
    struct Case {
        std::initializer_list<const char*> args;
        const char* error;
    };
    // An empty value differs from a missing one: "--encoding=" is an invalid argument '', while
    // "--encoding" at the end requires an argument. Names must match in full, so "--helpme" is not
    // taken for "--help".
    const Case cases[] = {
        {{"--bogus"}, "orvanto2: unrecognized option '--bogus'"},
        {{"-x"}, "orvanto2: unrecognized option '-x'"},
        {{"--helpme"}, "orvanto2: unrecognized option '--helpme'"},
        {{"a", "b"}, "orvanto2: extra operand 'b'"},
        {{"a", "--", "-"}, "orvanto2: extra operand '-'"},
        {{"--encoding"}, "orvanto2: option '--encoding' requires an argument"},
        {{"--encoding=latin-1"}, "orvanto2: invalid argument 'latin-1' for '--encoding' (valid: windows-1252, utf-8, auto)"},
        {{"--encoding", "utf8", "a"}, "orvanto2: invalid argument 'utf8' for '--encoding' (valid: windows-1252, utf-8, auto)"},
        {{"--encoding="}, "orvanto2: invalid argument '' for '--encoding' (valid: windows-1252, utf-8, auto)"},
        {{"--help=yes"}, "orvanto2: option '--help' doesn't allow an argument"},
        {{"--version=1"}, "orvanto2: option '--version' doesn't allow an argument"},
    };
    for (const Case& c : cases) {
        CCommandLineOptions options;
        CString error;
        EXPECT_FALSE(ParseCommandLineOptions(Args(c.args), options, error)) << c.error;
        EXPECT_STREQ(error, c.error);
    }
}

TEST(CommandLineOptions, HelpShowsTheUsageAndEveryOption)
{
    const std::string help(CommandLineHelp());
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the help begins with the usage.
    EXPECT_EQ(help.rfind(kCommandLineUsage, 0), 0u) << help;
    for (const char* option : {"--encoding=NAME", "--format=NAME", "--help", "--version", "windows-1252"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_EQ(help.back(), '\n');
}

TEST(CommandLineOptions, TheVersionComesFromTheVersionResource)
{
    // Must come before VersionText, which takes its text from the resources set here.
    SetProgramResources(&DemoResources());
    EXPECT_STREQ(VersionText(), "Orvanto2 1.0.0.1");
}
