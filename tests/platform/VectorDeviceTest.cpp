#include "platform/device/VectorDevice.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/TextEncoding.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

namespace {

struct Run {
    const char* text;
    RECT rect;
};

// A 400 x 300 pixel SVG page with the runs drawn in Times New Roman; its text elements' content.
std::vector<std::string> SvgTexts(const std::vector<Run>& runs, TextEncoding encoding = TextEncoding::Windows1252)
{
    const std::string path = testing::TempDir() + "/orvanto-" + std::to_string(getpid()) + "-text.svg";
    FontEngine fonts;
    {
        VectorDevice page(fonts, VectorFormat::Svg, path, 400, 300);
        EXPECT_EQ(page.Error(), "");
        CDC dc;
        dc.Attach(page.CreateDC());
        dc.SetTextEncoding(encoding);
        CFont font;
        font.Attach(CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman"));
        CFont* old = dc.SelectObject(&font);
        for (const Run& run : runs) {
            RECT rect = run.rect;
            dc.DrawTextA(run.text, -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
        }
        dc.SelectObject(old);
        std::string reason;
        EXPECT_TRUE(page.Finish(reason)) << reason;
    }
    std::ifstream file(path, std::ios::binary);
    std::stringstream svg;
    svg << file.rdbuf();
    unlink(path.c_str());
    std::vector<std::string> texts;
    const std::string open = "xml:space=\"preserve\">";
    const std::string content = svg.str();
    for (size_t at = content.find(open); at != std::string::npos; at = content.find(open, at)) {
        at += open.size();
        texts.push_back(content.substr(at, content.find("</text>", at) - at));
    }
    const std::string end = "</g>\n</svg>\n";
    EXPECT_TRUE(content.size() > end.size() && content.compare(content.size() - end.size(), end.size(), end) == 0)
        << "the text is not the page's last element";
    return texts;
}

}  // namespace

TEST(VectorDevice, SvgHoldsTheTextOfTheRunsThatShowOnThePage)
{
    const std::vector<std::string> texts = SvgTexts({
        {"inside", RECT{10, 10, 100, 30}},
        {"past the right", RECT{400, 10, 500, 30}},
        {"above", RECT{10, -40, 100, -20}},
        {"below", RECT{10, 300, 100, 320}},
        {"no room", RECT{10, 40, 10, 60}},
        {"on the left edge", RECT{-50, 40, 20, 60}},
        {"on the bottom edge", RECT{10, 290, 100, 310}},
    });
    EXPECT_EQ(texts, (std::vector<std::string>{"inside", "on the left edge", "on the bottom edge"}));
}

TEST(VectorDevice, SvgTextIsXmlWhateverTheBytes)
{
    const std::vector<std::string> utf8 = SvgTexts({
        {"a\x01" "b\tc\rd", RECT{0, 0, 400, 20}},
        {"\"&'<>", RECT{0, 20, 400, 40}},
        {"\xEF\xBF\xBE\xEF\xBF\xBF|\xC3|\xE2\x82\xAC", RECT{0, 40, 400, 60}},
    }, TextEncoding::Utf8);
    const std::vector<std::string> cp1252 = SvgTexts({{"\x80\xE9\x7F\x1F", RECT{0, 0, 400, 20}}});
    EXPECT_EQ(utf8, (std::vector<std::string>{"a\xEF\xBF\xBD" "b&#9;c&#13;d", "&quot;&amp;'&lt;&gt;",
                                               "\xEF\xBF\xBD\xEF\xBF\xBD|\xEF\xBF\xBD|\xE2\x82\xAC"}));
    EXPECT_EQ(cp1252, (std::vector<std::string>{"\xE2\x82\xAC\xC3\xA9\x7F\xEF\xBF\xBD"}));
}
