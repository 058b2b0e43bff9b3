// The view by keyboard in a window on the screen, keys sent for real through xdotool to the
// dialog under the pointer, with a recording browser as the desktop's handler of web pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "demo/MainView.h"
#include "model/CTextRun.h"
#include "platform/window/Keyboard.h"
#include "tests/app/FlowDialog.h"
#include "tests/support/TestDesktop.h"

namespace {

TestDesktop* const desktop = TestDesktop::Install(true);

using Args = std::vector<std::string>;

struct Area {
    int width;
    int height;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

Area Grab(XSession& x, const RECT& screen)
{
    const int width = screen.right - screen.left;
    const int height = screen.bottom - screen.top;
    return Area{width, height, x.Pixels(screen.left, screen.top, width, height)};
}

bool Red(std::uint32_t c)
{
    return ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) < 70 && (c & 0xFF) < 70;
}

std::uint32_t Rgb(COLORREF color)
{
    return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

int CountRed(const Area& area)
{
    return static_cast<int>(std::count_if(area.pixels.begin(), area.pixels.end(), Red));
}

class Keyboard : public ::testing::Test {
protected:
    Keyboard() : dialog(log, kDemoMarkup), script(dialog.script) {}

    void SetUp() override { desktop->ClearRecord(); }

    // Steps: the keys, then wait until done holds.
    void Keys(const std::string& keys, WindowScript::Check done)
    {
        script.Then("keys " + keys, [keys] { EXPECT_TRUE(XSession::PressKeys(keys)); }, std::move(done));
    }

    // Steps: the pointer onto the dialog below its buttons, over no link, where keys reach it.
    void PointerOntoTheDialog()
    {
        script.Then("pointer onto the dialog", [this] {
            RECT cancel;
            ::GetWindowRect(::GetDlgItem(dialog.m_hWnd, IDCANCEL), &cancel);
            EXPECT_TRUE(XSession::MovePointer((cancel.left + cancel.right) / 2, cancel.bottom + 40));
        });
    }

    // The focused link's run as it is on the screen: red, and framed by dots on every other pixel.
    bool LinkLooksFocused(int link)
    {
        const Area area = Grab(script.x, dialog.view->ScreenRectOf(link));
        const std::uint32_t background = Rgb(dialog.view->backColor);
        int dots = 0;
        for (int x = 0; x < area.width; ++x) {
            const bool dot = area.At(x, 0) != background;
            dots += dot ? 1 : 0;
            if (x > 0 && dot && area.At(x - 1, 0) != background)
                return false;
        }
        return CountRed(area) > 20 && dots >= area.width / 2 - 1;
    }

    // Pixels of the client area's left margin, left of any text, that are not the background.
    int MarksInTheMargin()
    {
        const CPoint scroll = dialog.view->GetScrollPosition();
        const POINT topLeft = dialog.view->ToScreen(POINT{scroll.x, scroll.y + 10});
        const Area area = Grab(script.x, RECT{topLeft.x, topLeft.y, topLeft.x + 5, topLeft.y + ClientHeight() - 20});
        const std::uint32_t background = Rgb(dialog.view->backColor);
        return static_cast<int>(std::count_if(area.pixels.begin(), area.pixels.end(),
                                              [&](std::uint32_t c) { return c != background; }));
    }

    bool LinkLooksCold(int link) { return CountRed(Grab(script.x, dialog.view->ScreenRectOf(link))) == 0; }

    int ScrollY() { return dialog.view->GetScrollPosition().y; }

    int ClientHeight()
    {
        RECT client;
        dialog.view->GetClientRect(&client);
        return client.bottom;
    }

    FlowLog log;
    FlowDialog dialog;
    WindowScript& script;
};

TEST_F(Keyboard, TabGoesThroughTheViewAndItsLinksWhichOpenAndScrollByKeys)
{
    // A message box here is a failure, but must not hold the test up.
    script.CloseWhenShown("Orvanto2");
    script.WaitUntil("the view is on the screen", [&] { return dialog.ViewReady(); });
    PointerOntoTheDialog();
    script.Then("two links, the base style's height apart", [&] {
        ASSERT_EQ(dialog.view->layout.links.GetSize(), 2);
        EXPECT_FALSE(dialog.view->hasFocus);
        const CTextRun& first = *static_cast<CTextRun*>(dialog.view->layout.runs.GetAt(0));
        EXPECT_GT(dialog.view->lineHeight, 0);
        EXPECT_EQ(dialog.view->lineHeight, first.rect.bottom - first.rect.top);
        EXPECT_GT(dialog.view->docHeight, ClientHeight()) << "the demonstration must scroll";
        EXPECT_EQ(MarksInTheMargin(), 0);
    });
    // OK has the focus first, Cancel next.
    Keys("Tab", [&] { return !dialog.view->hasFocus; });
    Keys("Tab", [&] { return dialog.view->hasFocus == 1 && dialog.view->focusedLink == -1; });
    script.WaitUntil("the view itself has the focus, shown around its client area",
                     [&] { return LinkLooksCold(0) && MarksInTheMargin() > 20; });
    Keys("Tab", [&] { return dialog.view->focusedLink == 0 && LinkLooksFocused(0); });
    script.WaitUntil("the focus is the link's alone", [&] { return MarksInTheMargin() == 0; });
    script.WaitUntil("only the focused link is lit", [&] { return LinkLooksCold(1); });
    Keys("Return", [&] { return desktop->Recorded(); });

    Keys("Next", [&] { return ScrollY() > 0; });
    script.Then("a page less a line, as far as the document goes", [&] {
        const int page = ClientHeight() - dialog.view->lineHeight;
        EXPECT_EQ(ScrollY(), std::min(page, dialog.view->docHeight - ClientHeight()));
        EXPECT_EQ(dialog.view->focusedLink, 0);
    });
    Keys("Home", [&] { return ScrollY() == 0; });
    Keys("Down", [&] { return ScrollY() == dialog.view->lineHeight; });
    Keys("Up", [&] { return ScrollY() == 0; });
    Keys("End", [&] { return ScrollY() == dialog.view->docHeight - ClientHeight(); });
    Keys("Home", [&] { return ScrollY() == 0; });

    // A hover and the keyboard's focus at once.
    dialog.HoverOntoLink(1);
    script.WaitUntil("both links lit", [&] {
        return dialog.view->focusedLink == 0 && LinkLooksFocused(0) &&
               CountRed(Grab(script.x, dialog.view->ScreenRectOf(1))) > 20;
    });
    PointerOntoTheDialog();
    Keys("shift+Tab", [&] { return dialog.view->hasFocus == 1 && dialog.view->focusedLink == -1; });
    script.WaitUntil("the links are cold again", [&] { return LinkLooksCold(0) && LinkLooksCold(1); });
    script.LeaveTheEndToTheDialog();
    // Enter with no link focused is the default button's: OK.
    Keys("Return", [] { return true; });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(desktop->WaitForRecord(), (Args{"http://www.debian.org"}));
    EXPECT_TRUE(log.boxes.empty());
}

TEST_F(Keyboard, TabLeavesAfterTheLastLinkAndShiftTabComesBackToIt)
{
    script.WaitUntil("the view is on the screen", [&] { return dialog.ViewReady(); });
    PointerOntoTheDialog();
    Keys("Tab Tab", [&] { return dialog.view->hasFocus == 1; });
    Keys("Tab Tab", [&] { return dialog.view->focusedLink == 1; });
    script.Then("the last link is in view", [&] {
        const RECT& last = dialog.view->Link(1).rect;
        EXPECT_GE(last.top, ScrollY());
        EXPECT_LE(last.bottom, ScrollY() + ClientHeight());
    });
    script.WaitUntil("the last link lit", [&] { return LinkLooksFocused(1); });
    // The keyboard goes where the pointer is: away from the dialog and back, as when another
    // window had the focus for a while. The view finds its link again.
    script.Then(
        "pointer off the dialog", [] { EXPECT_TRUE(XSession::MovePointer(1000, 740)); },
        [&] { return !dialog.view->hasFocus; });
    PointerOntoTheDialog();
    script.WaitUntil("the focus is back", [&] { return dialog.view->hasFocus == 1; });
    script.Then("on the link it left", [&] { EXPECT_EQ(dialog.view->focusedLink, 1); });
    Keys("Tab", [&] { return !dialog.view->hasFocus; });
    Keys("shift+Tab", [&] { return dialog.view->hasFocus == 1 && dialog.view->focusedLink == 1; });
    Keys("shift+Tab", [&] { return dialog.view->focusedLink == 0; });
    Keys("shift+Tab", [&] { return dialog.view->focusedLink == -1; });
    Keys("shift+Tab", [&] { return !dialog.view->hasFocus; });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(desktop->Recorded());
}

TEST_F(Keyboard, F7ShowsTheCaretTheArrowsMoveAndHidesItAgain)
{
    script.WaitUntil("the view is on the screen", [&] { return dialog.ViewReady(); });
    PointerOntoTheDialog();
    Keys("Tab Tab", [&] { return dialog.view->hasFocus == 1; });
    // Every pixel of the caret's column is the text's colour while it shows; glyphs alone never
    // fill a line's height.
    auto caretShown = [&] {
        const RECT caret = dialog.view->CaretRect();
        const POINT top = dialog.view->ToScreen(POINT{caret.left, caret.top});
        const Area column = Grab(script.x, RECT{top.x, top.y, top.x + 1, top.y + caret.bottom - caret.top});
        const std::uint32_t ink = Rgb(dialog.view->baseStyle.color);
        return std::all_of(column.pixels.begin(), column.pixels.end(), [&](std::uint32_t c) { return c == ink; });
    };
    script.Then("no caret", [&] { EXPECT_FALSE(caretShown()); });
    Keys("F7", [&] { return dialog.view->caretBrowsing == 1 && caretShown(); });
    Keys("Right Right Right", [&] { return dialog.view->caret == 3 && caretShown(); });
    script.Then("the arrows moved the caret, not the view", [&] { EXPECT_EQ(ScrollY(), 0); });
    Keys("F7", [&] { return dialog.view->caretBrowsing == 0 && !caretShown(); });
    Keys("Down", [&] { return ScrollY() == dialog.view->lineHeight; });
    script.Then("the caret stays", [&] { EXPECT_EQ(dialog.view->caret, 3); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
}

}  // namespace
