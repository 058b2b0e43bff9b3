#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/CMarkupLayout.h"
#include "model/CTextRun.h"
#include "tests/support/TestDevice.h"
#include "view/DocumentText.h"

namespace {

// At 72 dpi the test device measures 5 pixels a character.
struct Case {
    const char* markup;
    int width;
    std::string text;
    // Each link as "start-end target runs".
    std::vector<std::string> links;
};

std::string Describe(const CMarkupLayout& layout, const DocumentLink& link)
{
    const auto* first = static_cast<const CTextRun*>(layout.links.GetAt(link.firstLink));
    return std::to_string(link.start) + "-" + std::to_string(link.end) + " " + std::string(first->linkTarget) + " " +
           std::to_string(link.linkCount);
}

}  // namespace

TEST(DocumentText, TheRunsInReadingOrderWithEachAnchorOneLinkHoweverManyRunsItTakes)
{
    const Case cases[] = {
        {"a<a href=x>bc</a>d<br><a href=y>e</a>", 400, "abcd\ne", {"1-3 x 1", "5-6 y 1"}},
        // Styled inside, or wrapped onto the next line: still one link.
        {"<a href=x>b<b>c</b></a>", 400, "bc", {"0-2 x 2"}},
        {"<a href=x>aaaa bbbb</a>", 40, "aaaa bbbb", {"0-9 x 2"}},
        // Anchors side by side are two links, as are two runs with one target and text between.
        {"<a href=x>b</a><a href=y>c</a>", 400, "bc", {"0-1 x 1", "1-2 y 1"}},
        {"<a href=x>b</a>-<a href=x>c</a>", 400, "b-c", {"0-1 x 1", "2-3 x 1"}},
        {"plain<br>text", 400, "plain\ntext", {}},
        // A line feed or a tab of the markup shows as a blank; an empty line is its "\n" alone.
        {"a\nb\tc<br><br>d", 400, "a b c\n\nd", {}},
        // The blanks a wrapped line keeps in its run stay.
        {"aaaa    bbbb", 40, "aaaa   bbbb", {}},
        {"", 400, "", {}},
    };
    for (const Case& c : cases) {
        TestDevice device;
        CMarkupLayout layout;
        layout.Layout(&device.dc, c.markup, CTextStyle(), RECT{5, 5, 5 + c.width, 300}, 0);
        std::vector<DocumentLink> links;
        EXPECT_EQ(std::string(DocumentText(layout, &links)), c.text) << c.markup;
        std::vector<std::string> described;
        for (const DocumentLink& link : links)
            described.push_back(Describe(layout, link));
        EXPECT_EQ(described, c.links) << c.markup;
        EXPECT_EQ(DocumentLinks(layout).size(), links.size()) << c.markup;
    }
}

TEST(DocumentText, TheReadingCountsCharactersForRunsLinksLinesWordsAndSentences)
{
    TestDevice device;
    CMarkupLayout layout;
    // "é" is two bytes and one character; the link wraps after its blank.
    const char* markup = "Caf\xC3\xA9 <a href=x>aaaa bbbb</a>. Two<br>Next one.";
    layout.Layout(&device.dc, markup, CTextStyle(), RECT{5, 5, 45, 300}, 0, TextEncoding::Utf8);
    const DocumentReading reading = ReadDocument(layout);
    EXPECT_EQ(reading.text, "Caf\xC3\xA9 aaaa bbbb. Two\nNext one.");
    EXPECT_EQ(reading.characters, 29);
    ASSERT_EQ(reading.links.size(), 1u);
    EXPECT_EQ(reading.links[0].start, 5);
    EXPECT_EQ(reading.links[0].end, 14);
    // Each run's characters are its text's.
    for (const ShownRun& run : reading.runs) {
        const auto* laid = static_cast<const CTextRun*>(layout.runs.GetAt(run.run));
        int characters = 0;
        for (int i = 0; i < laid->text.GetLength(); ++i)
            characters += (static_cast<unsigned char>(laid->text[i]) & 0xC0) != 0x80;
        EXPECT_EQ(run.end - run.start, characters);
    }
    EXPECT_EQ(reading.lineStarts, (std::vector<int>{0, 5, 10, 16, 20, 25}));
    EXPECT_EQ(WordStarts(reading, TextEncoding::Utf8), (std::vector<int>{0, 5, 10, 16, 20, 25}));
    EXPECT_EQ(SentenceStarts(reading), (std::vector<int>{0, 16, 20}));
}

TEST(DocumentText, WordsAreUnicodeWordsInUtf8AndRunsOfAsciiLettersInWindows1252)
{
    const struct {
        TextEncoding encoding;
        std::vector<int> starts;
    } cases[] = {{TextEncoding::Utf8, {0, 6, 11, 16}}, {TextEncoding::Windows1252, {0, 4, 6, 11, 18}}};
    for (const auto& c : cases) {
        TestDevice device;
        CMarkupLayout layout;
        layout.Layout(&device.dc, "don't stop-here 42x", CTextStyle(), RECT{5, 5, 400, 300}, 0, c.encoding);
        EXPECT_EQ(WordStarts(ReadDocument(layout), c.encoding), c.starts) << static_cast<int>(c.encoding);
    }
}
