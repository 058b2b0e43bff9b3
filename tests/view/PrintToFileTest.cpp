// The print operation exporting to a PDF file: pages of whole lines, the document's text,
// its links.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/window/PrintOperation.h"
#include "view/DocumentPrint.h"

namespace {

// What a command prints on standard output.
std::string Output(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

// Each line of the document and the text pdftotext reads off every page, form feeds and blank
// lines left out.
std::string PdfLines(const std::string& path, int page = 0)
{
    const std::string pages = page ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    return Output("pdftotext" + pages + " '" + path + "' - | tr '\\f' '\\n' | grep -v '^$'");
}

class PrintToFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display";
        char pattern[] = "/tmp/print-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string dir_;
};

TEST_F(PrintToFileTest, PagesHoldEveryLineOnceWithItsLinks)
{
    std::string markup, expected;
    for (int i = 1; i <= 150; ++i) {
        const std::string n = std::to_string(i);
        markup += "line " + n + " of <a href=\"https://example.com/" + n + "\">the</a> document<br>";
        expected += "line " + n + " of the document\n";
    }
    CDocumentPrint document(markup.c_str(), TextEncoding::Windows1252, CTextStyle());
    const std::string path = dir_ + "/out.pdf";
    std::string error;
    ASSERT_TRUE(PrintToPdfFile(path, document, error)) << error;

    const int pages = static_cast<int>(document.Pages().size());
    ASSERT_GE(pages, 2);
    EXPECT_EQ(Output("pdfinfo '" + path + "' | sed -n 's/^Pages: *//p'"), std::to_string(pages) + "\n");
    EXPECT_EQ(PdfLines(path), expected);
    // No line shared between pages: the pages' lines, read one page at a time, add up.
    std::string byPage;
    for (int page = 1; page <= pages; ++page)
        byPage += PdfLines(path, page);
    EXPECT_EQ(byPage, expected);
    EXPECT_EQ(Output("grep -a -o '/URI (https://example.com/[0-9]*)' '" + path + "' | sort -u | wc -l"), "150\n");
}

TEST_F(PrintToFileTest, BothEncodingsPrintTheSameCharacters)
{
    for (const auto& [markup, encoding] : {std::make_pair("caf\xc3\xa9 \xe2\x82\xac", TextEncoding::Utf8),
                                           std::make_pair("caf\xe9 \x80", TextEncoding::Windows1252)}) {
        CDocumentPrint document(markup, encoding, CTextStyle());
        const std::string path = dir_ + "/encoded.pdf";
        std::string error;
        ASSERT_TRUE(PrintToPdfFile(path, document, error)) << error;
        EXPECT_EQ(PdfLines(path), "caf\xc3\xa9 \xe2\x82\xac\n");
    }
}

}  // namespace
