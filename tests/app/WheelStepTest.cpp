// A wheel notch in a window on the screen: three line steps of the scroll view (a hundredth of
// the document each) in the demonstration, three lines of the base text in a file's view.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "demo/MainView.h"
#include "model/CTextRun.h"
#include "tests/app/FlowDialog.h"

namespace {

// Long enough that a hundredth of it is many lines.
std::string ManyLines()
{
    std::string markup;
    for (int i = 0; i < 3000; ++i)
        markup += "line<br>";
    return markup;
}

int ScrollY(const WatchedView& view)
{
    return static_cast<int>(view.GetScrollPosition().y);
}

// Steps: a notch down over the view at the document's top, until the view has moved.
void Notch(FlowDialog& dialog)
{
    auto before = std::make_shared<int>(0);
    dialog.script.Then(
        "a wheel notch",
        [&dialog, before] {
            *before = ScrollY(*dialog.view);
            RECT client;
            dialog.view->GetClientRect(&client);
            const POINT middle = dialog.view->ToScreen(POINT{client.right / 2, client.bottom / 2});
            EXPECT_TRUE(XSession::MovePointer(middle.x, middle.y + ScrollY(*dialog.view)));
            // Up first, which the top leaves without effect: the first smooth scroll event of a
            // device may carry no distance.
            EXPECT_EQ(ScrollY(*dialog.view), 0);
            EXPECT_EQ(std::system("xdotool click 4 sleep 0.1 click 5"), 0);
        },
        [&dialog, before] { return ScrollY(*dialog.view) != *before; });
}

// The scroll view's line step: a tenth of its page step, itself a tenth of the document.
double LineStepOf(int documentHeight)
{
    return std::max(1.0, std::max(1, documentHeight / 10) / 10.0);
}

TEST(WheelStep, TheDemonstrationKeepsAHundredthOfTheDocumentAndAFileTakesThreeLines)
{
    FlowLog log;
    FlowDialog dialog(log, kDemoMarkup);
    WindowScript& script = dialog.script;
    script.WaitUntil("the view is on the screen", [&] { return dialog.ViewReady(); });
    Notch(dialog);
    script.Then("three of the view's line steps",
                [&] { EXPECT_EQ(ScrollY(*dialog.view), static_cast<int>(3 * LineStepOf(dialog.view->docHeight))); });

    script.Then("a long file instead", [&] {
        dialog.view->baseUri = "file:///tmp/nowhere/long.markup";
        dialog.view->markup = ManyLines().c_str();
        dialog.view->laidOut = 0;
        dialog.view->ScrollAfterLayout(POINT{0, 0});
        ::InvalidateRect(dialog.view->m_hWnd, nullptr, TRUE);
    });
    script.WaitUntil("laid out at the top", [&] {
        return dialog.view->laidOut && dialog.view->docHeight > 30000 && ScrollY(*dialog.view) == 0;
    });
    Notch(dialog);
    script.Then("three lines of text", [&] {
        const auto* first = static_cast<const CTextRun*>(dialog.view->layout.runs.GetAt(0));
        const auto* second = static_cast<const CTextRun*>(dialog.view->layout.runs.GetAt(1));
        const int line = static_cast<int>(second->rect.top - first->rect.top);
        EXPECT_GT(LineStepOf(dialog.view->docHeight), 10 * line) << "the document is too short to tell";
        EXPECT_EQ(ScrollY(*dialog.view), 3 * line);
    });
    dialog.DoModal();
    EXPECT_TRUE(script.Finished());
}

}  // namespace
