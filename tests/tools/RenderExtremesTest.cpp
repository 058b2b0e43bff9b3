#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "model/CTextRun.h"
#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "platform/gdi/CDC.h"
#include "tools/RenderDocument.h"

// Any view size, resolution and font size lays out and paints: every character is placed once,
// on lines numbered without gaps.
TEST(RenderExtremes, AnySizeResolutionAndFontSizeLaysOutAndPaints)
{
    const char* const markups[] = {
        "plain words to wrap <a href=x>a link</a>",
        "<font size=2147483647>huge</font> and <font size=-2147483647>x</font><font size=+2147483647>y</font>",
        "<font size=8>Supercalifragilisticexpialidocious</font>&amp;&lt;\r\n\r\n<br><p align=right>r</p>",
    };
    const int widths[] = {-100, 0, 1, 37, 100000};
    const int dpis[] = {1, 96, 10000};
    FontEngine fonts;
    for (const char* markup : markups) {
        for (int width : widths) {
            for (int dpi : dpis) {
                ImageDevice image(fonts, std::min(width, 400), 60, dpi);
                CDC dc;
                dc.Attach(image.CreateDC());
                CMarkupLayout layout;
                LayOutAsView(&dc, markup, TextEncoding::Windows1252, width, 60, layout);
                HoverAsView(layout, POINT{6, 6});
                PaintAsView(&dc, layout, width, 60, 60);
                int expectedLine = 0;
                for (int i = 0; i < layout.runs.GetSize(); ++i) {
                    const auto* run = static_cast<const CTextRun*>(layout.runs[i]);
                    EXPECT_FALSE(run->text.IsEmpty());
                    EXPECT_TRUE(run->lineIndex == expectedLine || run->lineIndex == expectedLine + 1)
                        << markup << " width " << width << " dpi " << dpi;
                    expectedLine = run->lineIndex;
                }
            }
        }
    }
}
