// Lines of Unicode text in many languages, broken at every width from 20 to 400 pixels with the
// set-up script's faces: every character lands in exactly one run, in reading order; no line ends
// inside a cluster, nor inside a segment when the line had an earlier break opportunity.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layout/CMarkupLayout.h"
#include "model/CTextRun.h"
#include "platform/base/CString.h"
#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "platform/gdi/CDC.h"
#include "platform/text/LineBreakFinder.h"

namespace {

std::vector<std::string> Languages()
{
    std::ifstream file(LANGUAGES_FILE);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

bool IsSoftHyphenAt(const std::string& text, size_t at)
{
    return text.compare(at, 2, "\xC2\xAD") == 0;
}

// Follows the runs through the text; a failure names the width and the run.
void CheckLines(const std::string& text, const CMarkupLayout& layout, int width, LineBreakFinder& finder)
{
    finder.SetText(text.data(), static_cast<int>(text.size()));
    size_t at = 0;
    size_t lineStart = 0;
    for (int i = 0; i < layout.runs.GetSize(); ++i) {
        const auto& run = *static_cast<const CTextRun*>(layout.runs[i]);
        const std::string shown(run.text, static_cast<size_t>(run.text.GetLength()));
        const bool lastOfLine =
            i + 1 == layout.runs.GetSize() || static_cast<const CTextRun*>(layout.runs[i + 1])->lineIndex != run.lineIndex;
        // A hyphen at a line's end stands for the soft hyphen there.
        std::string expected = text.substr(at, shown.size());
        size_t taken = shown.size();
        if (lastOfLine && !shown.empty() && shown.back() == '-' && IsSoftHyphenAt(text, at + shown.size() - 1)) {
            expected = text.substr(at, shown.size() - 1) + "-";
            taken = shown.size() + 1;
        }
        ASSERT_EQ(shown, expected) << "run " << i << " at width " << width;
        at += taken;
        if (!lastOfLine || at == text.size())
            continue;
        const int end = static_cast<int>(at);
        EXPECT_EQ(finder.LastClusterBoundary(static_cast<int>(lineStart), end), end)
            << "a cluster split after " << shown << " at width " << width;
        size_t next = at;
        while (next < text.size() && text[next] == ' ')
            ++next;
        // The line ends at an opportunity, before the spaces dropped there or after them.
        const int start = static_cast<int>(lineStart);
        const bool atOpportunity = finder.LastBreak(start, static_cast<int>(next)) == static_cast<int>(next) ||
                                   finder.LastBreak(start, end) == end;
        if (!atOpportunity) {
            // Broken between clusters: only where the line had no opportunity before.
            EXPECT_EQ(finder.LastBreak(static_cast<int>(lineStart), end), -1)
                << "a segment broken after " << shown << " at width " << width;
        }
        at = next;
        lineStart = at;
    }
    EXPECT_EQ(at, text.size()) << "width " << width;
}

}  // namespace

TEST(UnicodeLines, EveryLanguageAtEveryWidthKeepsItsCharactersClustersAndSegments)
{
    const std::vector<std::string> texts = Languages();
    ASSERT_GE(texts.size(), 12u);
    FontEngine fonts;
    ImageDevice image(fonts, 0, 0);
    CDC dc;
    dc.Attach(image.CreateDC());
    LineBreakFinder finder;
    for (const std::string& text : texts) {
        for (int width = 20; width <= 400 && !HasFailure(); ++width) {
            CMarkupLayout layout;
            layout.Layout(&dc, CString(text.data(), static_cast<int>(text.size())), CTextStyle(), RECT{0, 0, width, 0},
                          0, TextEncoding::Utf8);
            CheckLines(text, layout, width, finder);
        }
    }
}

// Parts of a line cut where the embedding level changes end between clusters: an Arabic sign
// that stands before what follows it (U+06DD) keeps it, whatever its direction.
TEST(UnicodeLines, PartsOfDifferentLevelsEndBetweenClusters)
{
    const std::string text = "ab \xDB\x9D\xDB c \xD7\x90\xCC\x81 \xDB\x9D" "1 x";
    FontEngine fonts;
    ImageDevice image(fonts, 0, 0);
    CDC dc;
    dc.Attach(image.CreateDC());
    CMarkupLayout layout;
    layout.Layout(&dc, CString(text.data(), static_cast<int>(text.size())), CTextStyle(), RECT{0, 0, 400, 0}, 0,
                  TextEncoding::Utf8);
    LineBreakFinder finder;
    finder.SetText(text.data(), static_cast<int>(text.size()));
    int at = 0;
    bool split = false;
    for (int i = 0; i < layout.runs.GetSize(); ++i) {
        at += static_cast<const CTextRun*>(layout.runs[i])->text.GetLength();
        EXPECT_EQ(finder.LastClusterBoundary(0, at), at) << "a run ends at byte " << at;
        split = split || static_cast<const CTextRun*>(layout.runs[i])->bidiLevel != 0;
    }
    EXPECT_EQ(at, static_cast<int>(text.size()));
    EXPECT_TRUE(split);
}

// In a left-to-right paragraph, every line that holds right-to-left text is ordered, whichever
// line of its piece it is: the Hebrew words stand in runs of their own at level 1.
TEST(UnicodeLines, EveryLineOfAPieceWithRightToLeftWordsIsOrdered)
{
    const std::string hebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
    const std::string text = "one two three " + hebrew + " four five six seven " + hebrew + " eight nine " + hebrew;
    FontEngine fonts;
    ImageDevice image(fonts, 0, 0);
    CDC dc;
    dc.Attach(image.CreateDC());
    for (int width = 40; width <= 400 && !HasFailure(); width += 7) {
        CMarkupLayout layout;
        layout.Layout(&dc, CString(text.data(), static_cast<int>(text.size())), CTextStyle(), RECT{0, 0, width, 0}, 0,
                      TextEncoding::Utf8);
        int ordered = 0;
        for (int i = 0; i < layout.runs.GetSize(); ++i) {
            const auto& run = *static_cast<const CTextRun*>(layout.runs[i]);
            const std::string shown(run.text, static_cast<size_t>(run.text.GetLength()));
            if (shown.find('\xD7') == std::string::npos)
                continue;
            EXPECT_EQ(run.bidiLevel, 1) << "'" << shown << "' at width " << width;
            EXPECT_EQ(shown.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << "at width " << width;
            ordered += run.bidiLevel == 1 ? 1 : 0;
        }
        EXPECT_EQ(ordered, 3) << "at width " << width;
    }
}
