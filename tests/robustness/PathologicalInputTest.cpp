// Markup and views at the extremes: each is read, laid out and painted on an image, completes,
// and yields what it should.

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "markup/SplitMarkup.h"
#include "model/CTextRun.h"
#include "model/DeleteRuns.h"
#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "platform/gdi/CDC.h"
#include "tools/RenderDocument.h"

namespace {

constexpr int kMebibyte = 1 << 20;
constexpr int kMaxImageSide = 512;

std::string Repeat(const std::string& part, int times)
{
    std::string out;
    out.reserve(part.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

// Words with blanks, cut to exactly size bytes.
std::string Words(int size)
{
    const std::string sentence = "lorem ipsum dolor sit amet ";
    std::string out = Repeat(sentence, size / static_cast<int>(sentence.size()) + 1);
    out.resize(static_cast<size_t>(size));
    return out;
}

std::string DemoMarkup()
{
    return "Very long text (1)<br><A HREF=www.debian.org>Debian</a><br>b<br>c<br>d<br>Very long text (2)<br>"
           "a<br>b<br>c<br>d<br>Very long text (3)<br>a<br>b<br>c<br>d<br>Very long text(4)<br>"
           "<A HREF=www.gnu.org>GNU</a><br>b<br>c<br>d<br>";
}

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

long long NonBlankCount(const CString& text)
{
    long long count = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        count += IsBlank(text[i]) ? 0 : 1;
    return count;
}

struct Outcome {
    const CMarkupLayout& layout;
    int docHeight;
    int layoutRight;

    const CTextRun& Run(int i) const { return *static_cast<const CTextRun*>(layout.runs[i]); }
    int RunCount() const { return layout.runs.GetSize(); }
    int LineCount() const { return RunCount() == 0 ? 0 : Run(RunCount() - 1).lineIndex + 1; }
    long long CharacterCount(char ch) const
    {
        long long count = 0;
        for (int i = 0; i < RunCount(); ++i)
        {
            const LPCSTR text = Run(i).text;
            count += std::count(text, text + Run(i).text.GetLength(), ch);
        }
        return count;
    }
    bool EveryRunWithinLine() const
    {
        for (int i = 0; i < RunCount(); ++i) {
            if (Run(i).rect.right > layoutRight)
                return false;
        }
        return true;
    }
};

struct PathologicalCase {
    const char* name;
    std::function<std::string()> markup;
    int width;
    int height;
    int dpi;
    std::function<void(const Outcome&)> check;
};

void PrintTo(const PathologicalCase& c, std::ostream* out)
{
    *out << c.name;
}

// The reader's characters, blanks aside: layout may drop blanks where it wraps, nothing else.
long long ReadNonBlankCount(const CString& markup)
{
    CObArray pieces;
    SplitMarkup(markup, CTextStyle(), pieces, 0);
    long long count = 0;
    for (int i = 0; i < pieces.GetSize(); ++i)
        count += NonBlankCount(static_cast<const CTextRun*>(pieces[i])->text);
    DeleteRuns(&pieces);
    return count;
}

// No room for any character: every line holds one.
void OneCharacterALine(const Outcome& o)
{
    ASSERT_GT(o.RunCount(), 0);
    for (int i = 0; i < o.RunCount(); ++i)
        ASSERT_EQ(o.Run(i).text.GetLength(), 1) << i;
    EXPECT_EQ(o.LineCount(), o.RunCount());
}

const PathologicalCase kCases[] = {
    {"TenMebibytesAfterOneOpeningBracket", [] { return "<" + Words(10 * kMebibyte); }, 400, 300, 96,
     [](const Outcome& o) {
         // All of it is text, '<' included, wrapped at blanks into one run a line.
         ASSERT_GT(o.RunCount(), 1000);
         EXPECT_EQ(o.Run(0).text.Left(7), CString("<lorem "));
         EXPECT_EQ(o.LineCount(), o.RunCount());
         EXPECT_TRUE(o.EveryRunWithinLine());
     }},
    {"MillionNestedFontsClosedAgain",
     [] { return Repeat("<font color=red>", 1000000) + "deep" + Repeat("</font>", 1000000) + " shallow"; }, 400,
     300, 96,
     [](const Outcome& o) {
         ASSERT_EQ(o.RunCount(), 2);
         EXPECT_EQ(o.Run(0).text, CString("deep"));
         EXPECT_EQ(o.Run(0).style->color, 0x0000FFu);
         EXPECT_EQ(o.Run(1).text, CString(" shallow"));
         EXPECT_EQ(o.Run(1).style->color, 0u);
         EXPECT_EQ(o.Run(1).lineIndex, 0);
     }},
    {"SizeAtLargestIntThenOneMore",
     [] { return std::string("<font size=2147483647>A<font size=+1>B</font></font>C"); }, 10000, 300, 96,
     [](const Outcome& o) {
         ASSERT_EQ(o.RunCount(), 3);
         // The size saturates instead of wrapping round to a negative one; the font is capped.
         for (int i = 0; i < 2; ++i) {
             EXPECT_EQ(o.Run(i).style->htmlSize, INT_MAX) << i;
             EXPECT_TRUE(std::isfinite(o.Run(i).style->pointSize) && o.Run(i).style->pointSize > 1e9) << i;
             const int height = o.Run(i).rect.bottom - o.Run(i).rect.top;
             EXPECT_TRUE(height > 1000 && height < 4 * FontEngine::kMaxEmHeight) << height;
         }
         EXPECT_EQ(o.Run(2).style->htmlSize, 3);
         EXPECT_EQ(o.Run(2).style->pointSize, 10.0);
         EXPECT_LT(o.Run(2).rect.bottom - o.Run(2).rect.top, 30);
     }},
    {"HundredThousandEntitiesInARow", [] { return Repeat("&lt;&gt;&quot;&lt;&gt;", 20000); }, 400, 300, 96,
     [](const Outcome& o) {
         EXPECT_EQ(o.CharacterCount('<'), 40000);
         EXPECT_EQ(o.CharacterCount('>'), 40000);
         EXPECT_EQ(o.CharacterCount('"'), 20000);
         EXPECT_GT(o.LineCount(), 100);
         EXPECT_TRUE(o.EveryRunWithinLine());
     }},
    {"MebibyteWordWithoutBlanks", [] { return std::string(kMebibyte, 'w'); }, 400, 300, 96,
     [](const Outcome& o) {
         // Cut into lines of as many letters as fit, every full line alike.
         ASSERT_GT(o.RunCount(), 1000);
         EXPECT_EQ(o.LineCount(), o.RunCount());
         EXPECT_TRUE(o.EveryRunWithinLine());
         for (int i = 1; i + 1 < o.RunCount(); ++i)
             ASSERT_EQ(o.Run(i).text.GetLength(), o.Run(0).text.GetLength()) << i;
         EXPECT_LE(o.Run(o.RunCount() - 1).text.GetLength(), o.Run(0).text.GetLength());
     }},
    {"AmpersandAndMebibyteBeforeItsSemicolon",
     [] { return "before &" + std::string(kMebibyte, 'a') + ";after"; }, 400, 300, 96,
     [](const Outcome& o) {
         // No entity has so long a name: the whole span goes.
         ASSERT_EQ(o.RunCount(), 1);
         EXPECT_EQ(o.Run(0).text, CString("before after"));
     }},
    {"ViewZeroWide", DemoMarkup, 0, 300, 96, OneCharacterALine},
    {"ViewOnePixelWide", DemoMarkup, 1, 300, 96, OneCharacterALine},
    {"ViewHundredThousandWide", DemoMarkup, 100000, 300, 96,
     [](const Outcome& o) {
         // Only the 20 breaks end lines, and every line is a run of its own.
         EXPECT_EQ(o.LineCount(), 20);
         EXPECT_EQ(o.RunCount(), 20);
         EXPECT_EQ(o.Run(0).text, CString("Very long text (1)"));
     }},
    {"OneDotPerInch", DemoMarkup, 300, 300, 1,
     [](const Outcome& o) {
         // Text too small for a pixel is still drawn at a legible size.
         EXPECT_EQ(o.LineCount(), 20);
         for (int i = 0; i < o.RunCount(); ++i)
             ASSERT_GT(o.Run(i).rect.bottom - o.Run(i).rect.top, 5) << i;
     }},
    {"TenThousandDotsPerInch", DemoMarkup, 300, 300, 10000,
     [](const Outcome& o) {
         // Each letter is wider than the view, so it stands on a line of its own.
         OneCharacterALine(o);
         for (int i = 0; i < o.RunCount(); ++i)
             ASSERT_GT(o.Run(i).rect.bottom - o.Run(i).rect.top, 1000) << i;
         EXPECT_GT(o.docHeight, 1000 * o.LineCount());
     }},
};

class PathologicalInput : public testing::TestWithParam<PathologicalCase> {
protected:
    static FontEngine& Fonts()
    {
        static FontEngine fonts;
        return fonts;
    }
};

TEST_P(PathologicalInput, LaysOutAndPaints)
{
    const PathologicalCase& c = GetParam();
    const std::string text = c.markup();
    const CString markup(text.data(), static_cast<int>(text.size()));
    ImageDevice image(Fonts(), std::min(c.width, kMaxImageSide), std::min(c.height, kMaxImageSide), c.dpi);
    ASSERT_EQ(image.Error(), "");
    CDC dc;
    dc.Attach(image.CreateDC());
    CMarkupLayout layout;
    const int docHeight = LayOutAsView(&dc, markup, TextEncoding::Windows1252, c.width, c.height, layout);
    HoverAsView(layout, POINT{10, 10});
    PaintAsView(&dc, layout, c.width, c.height, docHeight);

    long long laidOut = 0;
    int line = 0;
    for (int i = 0; i < layout.runs.GetSize(); ++i) {
        const auto& run = *static_cast<const CTextRun*>(layout.runs[i]);
        ASSERT_FALSE(run.text.IsEmpty()) << i;
        ASSERT_TRUE(run.lineIndex == line || run.lineIndex == line + 1) << i;
        line = run.lineIndex;
        laidOut += NonBlankCount(run.text);
    }
    EXPECT_EQ(laidOut, ReadNonBlankCount(markup));
    c.check(Outcome{layout, docHeight, c.width - 5});
}

INSTANTIATE_TEST_SUITE_P(Extremes, PathologicalInput, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PathologicalCase>& caseInfo) { return caseInfo.param.name; });

}  // namespace
