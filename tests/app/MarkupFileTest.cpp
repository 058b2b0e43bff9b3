#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/MarkupFile.h"
#include "platform/base/MarkupLimit.h"
#include "platform/base/TextEncoding.h"

namespace {

class MarkupFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/markup-file-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string dir_;
};

}  // namespace

TEST_F(MarkupFileTest, ReadsEveryByteIncludingNulsAndReadsAgainAfterAChange)
{
    const std::string bytes("a<b>\0b</b>\xE9", 11);
    const std::string path = Write("doc.markup", bytes);
    CMarkupFile file(path.c_str(), EncodingChoice::Windows1252);
    CString reason;
    ASSERT_TRUE(file.Read(reason)) << reason;
    EXPECT_EQ(std::string(file.markup, static_cast<size_t>(file.markup.GetLength())), bytes);
    Write("doc.markup", "");
    ASSERT_TRUE(file.Read(reason));
    EXPECT_EQ(file.markup.GetLength(), 0);
}

TEST_F(MarkupFileTest, EachReadChoosesTheEncodingTheChoiceSaysForTheBytes)
{
    const struct {
        EncodingChoice choice;
        std::string bytes;
        TextEncoding encoding;
        std::string markup;
    } cases[] = {
        {EncodingChoice::Auto, "caf\xC3\xA9", TextEncoding::Utf8, "caf\xC3\xA9"},
        {EncodingChoice::Auto, "\xEF\xBB\xBF<b>x", TextEncoding::Utf8, "<b>x"},
        {EncodingChoice::Auto, "caf\xE9", TextEncoding::Windows1252, "caf\xE9"},
        {EncodingChoice::Auto, "plain", TextEncoding::Utf8, "plain"},
        {EncodingChoice::Windows1252, "caf\xC3\xA9", TextEncoding::Windows1252, "caf\xC3\xA9"},
        {EncodingChoice::Utf8, "caf\xE9", TextEncoding::Utf8, "caf\xE9"},
    };
    for (const auto& c : cases) {
        CMarkupFile file(Write("doc.markup", c.bytes).c_str(), c.choice);
        CString reason;
        ASSERT_TRUE(file.Read(reason)) << reason;
        EXPECT_EQ(file.encoding, c.encoding) << c.bytes;
        EXPECT_EQ(std::string(file.markup, static_cast<size_t>(file.markup.GetLength())), c.markup);
    }
    // A file saved again in the other encoding is read in it.
    CMarkupFile file(Write("doc.markup", "\xC3\xA9").c_str(), EncodingChoice::Auto);
    CString reason;
    ASSERT_TRUE(file.Read(reason));
    EXPECT_EQ(file.encoding, TextEncoding::Utf8);
    Write("doc.markup", "\xE9");
    ASSERT_TRUE(file.Read(reason));
    EXPECT_EQ(file.encoding, TextEncoding::Windows1252);
}

TEST_F(MarkupFileTest, AFileThatCannotBeReadGivesTheReasonAndKeepsTheMarkup)
{
    CMarkupFile file((dir_ + "/doc.markup").c_str(), EncodingChoice::Windows1252);
    file.markup = "kept";
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {dir_ + "/missing.markup", "No such file or directory"},
        {dir_, "Is a directory"},
        {dir_ + "/missing/doc.markup", "No such file or directory"},
    };
    for (const Case& c : cases) {
        file.name = c.path.c_str();
        CString reason;
        EXPECT_FALSE(file.Read(reason)) << c.path;
        EXPECT_STREQ(reason, c.reason) << c.path;
        EXPECT_STREQ(file.markup, "kept") << c.path;
    }
}

TEST_F(MarkupFileTest, AFileWithoutReadPermissionIsRefused)
{
    const std::string path = Write("secret.markup", "x");
    // The folder lets anyone in; only the file's own mode refuses.
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    // Root reads every file: the reading is done by a child that has given root up.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        CMarkupFile file(path.c_str(), EncodingChoice::Windows1252);
        CString reason;
        _exit(file.Read(reason) ? 1 : (reason == "Permission denied" ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: read, 2: another reason, 3: could not give root up";
}

TEST_F(MarkupFileTest, AFileOverTheMarkupLimitIsRefusedBeforeReading)
{
    const std::string path = Write("huge.markup", "");
    // A sparse file: its size says it all, no byte is read.
    ASSERT_EQ(truncate(path.c_str(), kMaxMarkupBytes + 1), 0);
    CMarkupFile file(path.c_str(), EncodingChoice::Windows1252);
    CString reason;
    EXPECT_FALSE(file.Read(reason));
    EXPECT_STREQ(reason, kMarkupTooLarge);
}

TEST_F(MarkupFileTest, AnHtmlFileIsReadInItsDeclaredEncodingAndCaptionedByItsTitle)
{
    // Windows-1252 by its <meta>, though the bytes are valid UTF-8 too.
    CMarkupFile html(Write("page.HTM", "<meta charset=iso-8859-1><title> Caf\xC3\xA9 &amp;\n co </title>x").c_str(),
                     EncodingChoice::Auto);
    CString reason;
    ASSERT_TRUE(html.Read(reason)) << reason;
    EXPECT_EQ(html.format, MarkupFormat::Html);
    EXPECT_EQ(html.encoding, TextEncoding::Windows1252);
    EXPECT_STREQ(html.Caption(), "Caf\xC3\x83\xC2\xA9 & co - Orvanto");
    // Forced to markup, the same file is markup, named by its file.
    CMarkupFile markup(html.name, EncodingChoice::Auto, MarkupFormat::Markup);
    ASSERT_TRUE(markup.Read(reason)) << reason;
    EXPECT_EQ(markup.encoding, TextEncoding::Utf8);
    EXPECT_STREQ(markup.Caption(), "page.HTM - Orvanto");
    // Without a title, the file's name.
    CMarkupFile untitled(Write("b.html", "<p>x").c_str(), EncodingChoice::Auto);
    ASSERT_TRUE(untitled.Read(reason)) << reason;
    EXPECT_STREQ(untitled.Caption(), "b.html - Orvanto");
}

TEST(MarkupFile, TheCaptionNamesTheFilesBaseName)
{
    struct Case {
        const char* name;
        const char* caption;
    };
    const Case cases[] = {
        {"doc.markup", "doc.markup - Orvanto"},
        {"/home/me/notes/doc.markup", "doc.markup - Orvanto"},
        {"./a b.html", "a b.html - Orvanto"},
        {"dir/doc/", "doc - Orvanto"},
        {"-", "Standard input - Orvanto"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CMarkupFile(c.name, EncodingChoice::Auto).Caption(), c.caption) << c.name;
    EXPECT_FALSE(CMarkupFile("-", EncodingChoice::Auto).CanChange());
    EXPECT_TRUE(CMarkupFile("doc.markup", EncodingChoice::Auto).CanChange());
}
