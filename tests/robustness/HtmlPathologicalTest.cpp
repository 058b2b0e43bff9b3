// HTML at the extremes: a million nested or unclosed elements, comments and references are
// read, laid out and painted on an image, stay on the page and yield what they should.

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "model/CTextRun.h"
#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "platform/gdi/CDC.h"
#include "tools/RenderDocument.h"

namespace {

constexpr int kMillion = 1000000;
constexpr int kWidth = 400;

std::string Repeat(const std::string& part, int times)
{
    std::string out;
    out.reserve(part.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

struct Outcome {
    const CMarkupLayout& layout;

    const CTextRun& Run(int i) const { return *static_cast<const CTextRun*>(layout.runs[i]); }
    int RunCount() const { return layout.runs.GetSize(); }
    int Lines() const { return RunCount() == 0 ? 0 : Run(RunCount() - 1).lineIndex + 1; }
    int Count(const char* text) const
    {
        int count = 0;
        for (int i = 0; i < RunCount(); ++i)
            count += Run(i).text == text;
        return count;
    }
};

struct HtmlCase {
    const char* name;
    std::function<std::string()> html;
    std::function<void(const Outcome&)> check;
};

void PrintTo(const HtmlCase& c, std::ostream* out)
{
    *out << c.name;
}

const HtmlCase kCases[] = {
    {"MillionNestedLists", [] { return Repeat("<ul><li>x", kMillion); },
     [](const Outcome& o) {
         // Every item has its line and its bullet.
         EXPECT_EQ(o.Count("x"), kMillion);
         EXPECT_EQ(o.Count("\xE2\x80\xA2 ") + o.Count("\xE2\x97\xA6 ") + o.Count("\xE2\x96\xAA "), kMillion);
         EXPECT_EQ(o.Lines(), kMillion);
     }},
    {"MillionNestedQuotations", [] { return Repeat("<blockquote>q", kMillion) + Repeat("</blockquote>", kMillion); },
     [](const Outcome& o) {
         EXPECT_EQ(o.Count("q"), kMillion);
         EXPECT_EQ(o.Lines(), kMillion);
     }},
    {"MillionUnclosedBoldAndDivs", [] { return Repeat("<b><div>t", kMillion); },
     [](const Outcome& o) {
         EXPECT_EQ(o.Count("t"), kMillion);
         EXPECT_TRUE(o.Run(0).style->bold && o.Run(o.RunCount() - 1).style->bold);
     }},
    {"MillionEndTagsWithoutStartTags", [] { return "a" + Repeat("</div></b></li></td>", kMillion) + "b"; },
     [](const Outcome& o) {
         // A run for the text on either side of them, on one line.
         ASSERT_EQ(o.RunCount(), 2);
         EXPECT_EQ(o.Run(0).text + o.Run(1).text, CString("ab"));
         EXPECT_EQ(o.Lines(), 1);
     }},
    {"MillionComments", [] { return "a" + Repeat("<!-- c -->", kMillion) + "b<!-- unclosed"; },
     [](const Outcome& o) {
         ASSERT_EQ(o.RunCount(), 1);
         EXPECT_EQ(o.Run(0).text, CString("ab"));
     }},
    {"MillionNestedTablesCells", [] { return Repeat("<table><tr><td>c", kMillion / 4); },
     [](const Outcome& o) { EXPECT_EQ(o.Count("c"), kMillion / 4); }},
    {"MillionReferences", [] { return Repeat("&amp;&CounterClockwiseContourIntegral;&#x1F600;&notit;", kMillion / 4); },
     [](const Outcome& o) { EXPECT_GT(o.Lines(), 1000); }},
    {"MillionLineFeedsInPre", [] { return "<pre>" + Repeat("\n", kMillion) + "end"; },
     [](const Outcome& o) {
         EXPECT_EQ(o.Lines(), kMillion);
         EXPECT_EQ(o.Run(o.RunCount() - 1).text, CString("end"));
     }},
};

class HtmlPathologicalInput : public testing::TestWithParam<HtmlCase> {
protected:
    static FontEngine& Fonts()
    {
        static FontEngine fonts;
        return fonts;
    }
};

TEST_P(HtmlPathologicalInput, LaysOutAndPaintsOnThePage)
{
    const HtmlCase& c = GetParam();
    const std::string text = c.html();
    const CString html(text.data(), static_cast<int>(text.size()));
    ImageDevice image(Fonts(), kWidth, 300, 96);
    ASSERT_EQ(image.Error(), "");
    CDC dc;
    dc.Attach(image.CreateDC());
    CMarkupLayout layout;
    const int docHeight = LayOutAsView(&dc, html, TextEncoding::Utf8, kWidth, 300, layout, MarkupFormat::Html);
    PaintAsView(&dc, layout, kWidth, 300, docHeight);
    int line = 0;
    for (int i = 0; i < layout.runs.GetSize(); ++i) {
        const auto& run = *static_cast<const CTextRun*>(layout.runs[i]);
        ASSERT_NE(run.text.IsEmpty(), run.rule == 0) << i;
        ASSERT_TRUE(run.lineIndex == line || run.lineIndex == line + 1) << i;
        // However deep, lines start on the left half of the view.
        if (i == 0 || run.lineIndex != line) {
            ASSERT_LE(run.rect.left, 5 + (kWidth - 10) / 2) << i;
        }
        line = run.lineIndex;
    }
    c.check(Outcome{layout});
}

INSTANTIATE_TEST_SUITE_P(Extremes, HtmlPathologicalInput, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HtmlCase>& caseInfo) { return caseInfo.param.name; });

}  // namespace
