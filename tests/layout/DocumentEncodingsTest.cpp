// The encoding belongs to each document: documents in different encodings laid out and painted
// in turn, with one font engine and one device context, come out as each does alone.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "layout/CMarkupLayout.h"
#include "model/CTextRun.h"
#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "platform/gdi/CDC.h"

namespace {

// The Chinese name of WenQuanYi Micro Hei: a face only UTF-8 reads as such.
const char kMarkup[] =
    "caf\xC3\xA9 \xE2\x82\xAC <font face=\"\xE6\x96\x87\xE6\xB3\x89\xE9\xA9\xBF\xE5\xBE\xAE\xE7\xB1\xB3\xE9\xBB\x91\">"
    "\xE4\xB8\xAD\xE6\x96\x87</font> <a href=\"x\">link</a>";
const RECT kRect{5, 5, 295, 95};

std::string Dump(const CMarkupLayout& layout)
{
    std::ostringstream out;
    for (int i = 0; i < layout.runs.GetSize(); ++i) {
        const auto* run = static_cast<const CTextRun*>(layout.runs[i]);
        out << static_cast<const char*>(run->text) << " " << run->rect.left << "," << run->rect.top << ","
            << run->rect.right << "," << run->rect.bottom << " " << run->ascent << "\n";
    }
    return out.str();
}

std::string Png(const ImageDevice& image)
{
    const std::string path = testing::TempDir() + "/orvanto-encodings.png";
    std::string reason;
    EXPECT_TRUE(image.WritePng(path, reason)) << reason;
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    std::remove(path.c_str());
    return bytes.str();
}

struct Shown {
    std::string runs;
    std::string pixels;
};

// Lays the markup out and paints it on a white image of its own device context.
Shown ShowAlone(TextEncoding encoding)
{
    FontEngine fonts;
    ImageDevice image(fonts, 300, 100);
    CDC dc;
    dc.Attach(image.CreateDC());
    CMarkupLayout layout;
    layout.Layout(&dc, kMarkup, CTextStyle(), kRect, 0, encoding);
    layout.Draw(&dc, RGB(255, 0, 0), 1);
    return Shown{Dump(layout), Png(image)};
}

}  // namespace

TEST(DocumentEncodings, TwoDocumentsInTurnOnOneDeviceContextShowAsEachAlone)
{
    const Shown utf8 = ShowAlone(TextEncoding::Utf8);
    const Shown ansi = ShowAlone(TextEncoding::Windows1252);
    // The same bytes are other text in the other encoding.
    ASSERT_NE(utf8.runs, ansi.runs);
    ASSERT_NE(utf8.pixels, ansi.pixels);

    FontEngine fonts;
    ImageDevice image(fonts, 300, 100);
    CDC dc;
    dc.Attach(image.CreateDC());
    CMarkupLayout first;
    CMarkupLayout second;
    first.Layout(&dc, kMarkup, CTextStyle(), kRect, 0, TextEncoding::Utf8);
    second.Layout(&dc, kMarkup, CTextStyle(), kRect, 0, TextEncoding::Windows1252);
    EXPECT_EQ(Dump(first), utf8.runs);
    EXPECT_EQ(Dump(second), ansi.runs);
    // The device context reads as it did before each layout and paint.
    EXPECT_EQ(dc.GetTextEncoding(), TextEncoding::Windows1252);
    const RECT whole{0, 0, 300, 100};
    for (int round = 0; round < 2; ++round) {
        dc.FillSolidRect(&whole, RGB(255, 255, 255));
        first.Draw(&dc, RGB(255, 0, 0), 1);
        EXPECT_EQ(Png(image), utf8.pixels) << "round " << round;
        dc.FillSolidRect(&whole, RGB(255, 255, 255));
        second.Draw(&dc, RGB(255, 0, 0), 1);
        EXPECT_EQ(Png(image), ansi.pixels) << "round " << round;
    }
    dc.SetTextEncoding(TextEncoding::Utf8);
    second.Layout(&dc, kMarkup, CTextStyle(), kRect, 0, TextEncoding::Windows1252);
    EXPECT_EQ(Dump(second), ansi.runs);
    EXPECT_EQ(dc.GetTextEncoding(), TextEncoding::Utf8);
}
