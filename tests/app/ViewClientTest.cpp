// The main dialog's and the view's client areas on the screen, and where a tall document's lines
// end once the vertical scroll bar has taken its width.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/CTextRun.h"
#include "platform/window/Window.h"
#include "tests/app/FlowDialog.h"

namespace {

std::string Lines(int count)
{
    std::string markup;
    for (int i = 0; i < count; ++i)
        markup += "line<br>";
    return markup;
}

const CTextRun& RunNamed(const WatchedView& view, const char* text)
{
    for (int i = 0; i < view.layout.runs.GetSize(); ++i) {
        const auto* run = static_cast<const CTextRun*>(view.layout.runs.GetAt(i));
        if (std::string(run->text) == text)
            return *run;
    }
    ADD_FAILURE() << "no run " << text;
    return *static_cast<const CTextRun*>(view.layout.runs.GetAt(0));
}

bool Ink(unsigned pixel)
{
    return ((pixel >> 16) & 0xFF) < 110 && ((pixel >> 8) & 0xFF) < 110 && (pixel & 0xFF) < 110;
}

}  // namespace

TEST(ViewClient, TheMainDialogAndItsViewHaveTheTemplatesSizes)
{
    FlowLog log;
    FlowDialog dialog(log, "<p align=right>short</p>");
    WindowScript& script = dialog.script;
    script.WaitUntil("the view is on the screen", [&] { return dialog.ViewReady(); });
    script.Then("the sizes", [&] {
        RECT client;
        ::GetClientRect(dialog.m_hWnd, &client);
        EXPECT_EQ(client.right, 480);
        EXPECT_EQ(client.bottom, 325);
        dialog.view->GetClientRect(&client);
        EXPECT_EQ(client.right, 355);
        EXPECT_EQ(client.bottom, 300);
        // A document that fits is laid out once, at the full width.
        EXPECT_EQ(dialog.view->docWidth, 355);
        EXPECT_EQ(RunNamed(*dialog.view, "short").rect.right, 355 - 6);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
}

TEST(ViewClient, ATallDocumentsRightAlignedLineEndsLeftOfTheVerticalBar)
{
    FlowLog log;
    FlowDialog dialog(log, "<p align=right>Right edge</p>" + Lines(40));
    WindowScript& script = dialog.script;
    RECT client{};
    script.WaitUntil("the view is on the screen with its vertical bar", [&] {
        if (!dialog.ViewReady())
            return false;
        dialog.view->GetClientRect(&client);
        return client.right < 355;
    });
    script.Then("the lines were broken for the width the bar leaves", [&] {
        CSize whole;
        CSize bars;
        EXPECT_TRUE(dialog.view->GetTrueClientSize(whole, bars));
        EXPECT_EQ(whole.cx, 355);
        EXPECT_EQ(whole.cy, 300);
        EXPECT_GT(bars.cx, 0);
        EXPECT_EQ(client.right, 355 - bars.cx);
        EXPECT_EQ(client.bottom, 300);
        EXPECT_EQ(dialog.view->docWidth, client.right);
        EXPECT_GT(dialog.view->docHeight, 300);
        for (int i = 0; i < dialog.view->layout.runs.GetSize(); ++i)
            EXPECT_LE(static_cast<const CTextRun*>(dialog.view->layout.runs.GetAt(i))->rect.right, client.right - 5);
        EXPECT_EQ(RunNamed(*dialog.view, "Right edge").rect.right, client.right - 6);
    });
    script.Then("its last letter is on the screen left of the bar", [&] {
        const RECT run = RunNamed(*dialog.view, "Right edge").rect;
        const POINT origin = dialog.view->ToScreen(POINT{0, run.top});
        const int height = run.bottom - run.top;
        const std::vector<std::uint32_t> pixels = script.x.Pixels(origin.x, origin.y, client.right, height);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(client.right) * static_cast<size_t>(height));
        int rightmost = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < client.right; ++x)
                if (Ink(pixels[static_cast<size_t>(y) * static_cast<size_t>(client.right) + static_cast<size_t>(x)]))
                    rightmost = std::max(rightmost, x);
        // The "e" ends within its run and a few pixels before the bar, which starts at client.right.
        EXPECT_GE(rightmost, run.right - 4);
        EXPECT_LT(rightmost, client.right - 1);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
}
