// std::bad_alloc passes through reading, layout and painting: thrown in the middle, it leaves no
// style the reader saved, and the device with its own font and colour and no font made for it.

#include <new>
#include <utility>

#include <gtest/gtest.h>

#include "layout/BreakLines.h"
#include "layout/DrawRuns.h"
#include "layout/LayoutMarkup.h"
#include "markup/SplitMarkup.h"
#include "model/DeleteRuns.h"
#include "tests/support/TestDevice.h"

namespace {

// Nested font tags, so that the reader holds saved styles when a piece fails, and pieces on
// several lines, so that layout holds a font of its own.
constexpr const char* kMarkup =
    "one <font color=red>two <font size=5>three<br>four</font> five <b>six</b></font><br>seven";
constexpr COLORREF kDeviceColor = 0x00ABCDEF;

// Lays out the pieces it is handed, but throws for the one numbered failing (from 0), as layout
// running out of memory would.
class FailingSink : public CPieceSink {
public:
    FailingSink(CPieceSink& layout, int failing) : layout_(layout), failing_(failing) {}

    void AddPiece(CString text, const CTextStyle& style, short alignment, const CString& linkTarget) override
    {
        if (handed_++ == failing_)
            throw std::bad_alloc();
        layout_.AddPiece(std::move(text), style, alignment, linkTarget);
    }

private:
    CPieceSink& layout_;
    int failing_;
    int handed_ = 0;
};

// A style whose face buffer no other string shares.
CTextStyle OwnFaceStyle()
{
    CTextStyle style;
    style.face = CString("Face Of Its Own");
    return style;
}

// Whether nothing else holds the string's buffer: a shared buffer is copied for writing.
bool HoldsItsBufferAlone(CString& text)
{
    const char* before = text;
    const bool alone = text.GetBuffer(text.GetLength()) == before;
    text.ReleaseBuffer(text.GetLength());
    return alone;
}

// The device has its own font selected, every font made since the start is deleted, and none
// was deleted while still selected.
void ExpectDeviceFontBack(TestDevice& device, int step)
{
    EXPECT_EQ(device.dc.SelectObject(&device.ownFont), &device.ownFont) << "step " << step;
    EXPECT_EQ(device.watch.LiveFonts(), 0) << "step " << step;
    EXPECT_EQ(device.watch.selectedDeletions, 0) << "step " << step;
}

}  // namespace

TEST(ExceptionSafety, AFailingPieceLeavesNoSavedStyleAndGivesTheDeviceItsFontBack)
{
    CObArray pieces;
    SplitMarkup(kMarkup, CTextStyle(), pieces, 0);
    const int pieceCount = pieces.GetSize();
    DeleteRuns(&pieces);
    int failures = 0;
    for (int failing = 0;; ++failing) {
        TestDevice device;
        CTextStyle base = OwnFaceStyle();
        CObArray runs;
        bool threw = false;
        {
            CLineBreakSink layout(&device.dc, runs, RECT{0, 0, 400, 400}, nullptr);
            FailingSink sink(layout, failing);
            try {
                SplitMarkup(kMarkup, base, sink, 0);
            } catch (const std::bad_alloc&) {
                threw = true;
            }
        }
        DeleteRuns(&runs);
        if (!threw)
            break;
        ++failures;
        EXPECT_TRUE(HoldsItsBufferAlone(base.face)) << "piece " << failing;
        ExpectDeviceFontBack(device, failing);
    }
    // Every piece failed once, those inside both font tags among them.
    EXPECT_EQ(failures, pieceCount);
}

TEST(ExceptionSafety, AFailingDrawGivesTheDeviceItsFontAndColourBack)
{
    TestDevice device;
    device.dc.SetTextColor(kDeviceColor);
    CObArray runs;
    LayoutMarkup(&device.dc, kMarkup, TextEncoding::Windows1252, CTextStyle(), RECT{0, 0, 400, 400}, 0, runs, nullptr);
    ASSERT_GE(runs.GetSize(), 3);
    for (int failing = 0; failing < runs.GetSize(); ++failing) {
        device.Restart();
        device.backend.drawsBeforeFailure = failing;
        EXPECT_THROW(DrawRuns(&device.dc, runs, RGB(255, 0, 0), 1), std::bad_alloc) << "draw " << failing;
        EXPECT_EQ(device.dc.SetTextColor(kDeviceColor), kDeviceColor) << "draw " << failing;
        ExpectDeviceFontBack(device, failing);
    }
    DeleteRuns(&runs);
}
