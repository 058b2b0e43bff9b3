// In UTF-8 a line never ends inside a character, neither where a long word is broken between
// characters nor where a wrap backs off.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layout/BreakLines.h"
#include "markup/SplitMarkup.h"
#include "model/CTextRun.h"
#include "model/DeleteRuns.h"
#include "platform/base/Utf8.h"
#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "tests/support/TestDevice.h"

namespace {

// The runs' texts, each with the line it is on.
std::vector<std::string> BreakText(CDC* dc, const std::string& text, int width,
                                   TextEncoding encoding = TextEncoding::Utf8)
{
    const CTextEncodingScope reading(dc, encoding);
    CObArray pieces;
    CObArray runs;
    SplitMarkup(CString(text.data(), static_cast<int>(text.size())), CTextStyle(), pieces, 0);
    BreakLines(dc, pieces, runs, RECT{0, 0, width, 0}, nullptr);
    std::vector<std::string> out;
    for (int i = 0; i < runs.GetSize(); ++i) {
        const auto* run = static_cast<const CTextRun*>(runs[i]);
        out.push_back(std::string(run->text, static_cast<size_t>(run->text.GetLength())) + "#" +
                      std::to_string(run->lineIndex));
    }
    DeleteRuns(&pieces);
    DeleteRuns(&runs);
    return out;
}

}  // namespace

// On the recording device every byte advances 5 pixels at 10 points, so a character of n bytes
// is 5n wide and the limit falls where the case wants it.
TEST(BreakLinesUtf8, BreaksAndBackOffsEndBetweenCharacters)
{
    TestDevice device;
    const struct {
        const char* text;
        int width;
        std::vector<std::string> utf8;
        std::vector<std::string> ansi;
    } cases[] = {
        // The character break of a long word: 17 pixels hold three bytes, the third a lead byte.
        {"ab\xC3\xA9\xC3\xA9", 17, {"ab#0", "\xC3\xA9#1", "\xC3\xA9#2"}, {"ab\xC3#0", "\xA9\xC3\xA9#1"}},
        // Narrower than one character: one whole character a line.
        {"\xE2\x82\xAC\xF0\x9F\x9A\x80", 3, {"\xE2\x82\xAC#0", "\xF0\x9F\x9A\x80#1"},
         {"\xE2#0", "\x82#1", "\xAC#2", "\xF0#3", "\x9F#4", "\x9A#5", "\x80#6"}},
        // A wrap that backs off one byte would keep two of the euro's three on the line.
        {"ab \xE2\x82\xAC\xE2\x82\xAC", 30, {"ab #0", "\xE2\x82\xAC#1", "\xE2\x82\xAC#2"},
         {"ab \xE2\x82#0", "\xAC\xE2\x82\xAC#1"}},
        // A broken sequence is one character, and so is each stray continuation byte.
        {"\xF0\x9F\x98!\x80", 12, {"\xF0\x9F\x98#0", "!\x80#1"}, {"\xF0\x9F#0", "\x98!#1", "\x80#2"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BreakText(&device.dc, c.text, c.width), c.utf8) << c.text << " in " << c.width;
        EXPECT_EQ(BreakText(&device.dc, c.text, c.width, TextEncoding::Windows1252), c.ansi)
            << c.text << " in " << c.width;
    }
}

TEST(BreakLinesUtf8, ALongWordOfWideCharactersSplitsNoSequenceAtAnyWidth)
{
    FontEngine fonts;
    ImageDevice image(fonts, 8, 8);
    CDC dc;
    dc.Attach(image.CreateDC());
    std::string word;
    for (int i = 0; i < 12; ++i)
        word += "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x80\xE4\xB8\xAD\xCE\xB1\xF0\x9F\x98\x80";
    for (const std::string& markup : {word, "<font size=7>" + word, "x " + word + " y"}) {
        for (int width = 1; width <= 200; ++width) {
            const std::vector<std::string> runs = BreakText(&dc, markup, width);
            std::string joined;
            for (const std::string& run : runs) {
                const std::string text = run.substr(0, run.rfind('#'));
                EXPECT_FALSE(text.empty()) << "width " << width;
                EXPECT_TRUE(IsValidUtf8(text.data(), text.size())) << "width " << width << ": " << text;
                joined += text;
            }
            EXPECT_NE(joined.find(word), std::string::npos) << "width " << width;
            // A character break when the word is wider than the view.
            if (width < 150) {
                EXPECT_GT(runs.size(), 2u) << "width " << width;
            }
        }
    }
}
