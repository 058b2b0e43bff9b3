#include <gtest/gtest.h>

#include <vector>

#include "model/CTextRun.h"
#include "platform/resources/Resources.h"
#include "platform/window/Cursor.h"
#include "platform/window/Module.h"
#include "platform/window/PointerDevice.h"
#include "platform/window/WindowObserver.h"
#include "view/COrvantoView.h"

namespace {

// Stands in for the display: a pointer the test moves, and a log of the cursors shown and the
// areas invalidated.
class FakeDesktop : public PointerDevice, public WindowObserver {
public:
    FakeDesktop()
    {
        SetPointerDevice(this);
        SetWindowObserver(this);
    }
    ~FakeDesktop() override
    {
        SetPointerDevice(nullptr);
        SetWindowObserver(nullptr);
    }

    POINT Position() override { return pointer; }
    void Show(HCURSOR cursor) override { shown.push_back(cursor); }
    void Invalidated(HWND /*hWnd*/, const RECT* rect) override { invalidated.push_back(rect ? *rect : RECT{}); }

    POINT pointer{0, 0};
    std::vector<HCURSOR> shown;
    std::vector<RECT> invalidated;
};

// A view without a window: client coordinates are screen coordinates.
class TestView : public COrvantoView {
public:
    CTextRun* AddLink(RECT rect)
    {
        auto* run = new CTextRun;
        run->rect = rect;
        run->linkTarget = "www.gnu.org";
        layout.runs.Add(run);
        layout.links.Add(run);
        return run;
    }
    void ScrollTo(int x, int y) { scrollPosition = CPoint(x, y); }
    void Tick(UINT id = 101) { WindowProc(WM_TIMER, id, 0); }
    LRESULT AskForCursor() { return WindowProc(WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)); }
};

// Any shared handle serves as the hand: the fake desktop only compares handles. A one-pixel icon
// of the test's own resources gives one.
const char* const kDot[] = {"1 1 1 1", "x c #000000", "x"};
const IconImageResource kDotImages[] = {{kDot, 3}};
const IconGroupResource kIcons[] = {{128, LANG_ENGLISH_US, kDotImages, 1}};
const ProgramResources kResources = {nullptr, 0, nullptr, 0, kIcons, 1, nullptr};

HCURSOR FakeHand()
{
    SetProgramResources(&kResources);
    return LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(128));
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class Hover : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(FakeHand(), nullptr);
        view.handCursor = FakeHand();
        a = view.AddLink(RECT{5, 5, 60, 20});
        b = view.AddLink(RECT{5, 40, 50, 55});
    }
    void TearDown() override { view.handCursor = nullptr; }

    FakeDesktop desktop;
    TestView view;
    CTextRun* a = nullptr;
    CTextRun* b = nullptr;
};

}  // namespace

TEST_F(Hover, WithoutADisplayTheViewHasNoHandAndTheFixedBackground)
{
    TestView plain;
    EXPECT_EQ(plain.handCursor, nullptr);
    EXPECT_EQ(plain.backColor, RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(plain.hotColor, 255u);
    EXPECT_EQ(plain.hotUnderline, 1);
    EXPECT_EQ(plain.laidOut, 0);
    EXPECT_EQ(plain.overLink, 0);
}

TEST_F(Hover, WalksTheStateTableFromLinkToLinkToNothing)
{
    // Off link, onto a: the hand goes up and the cursor it displaced is kept.
    desktop.pointer = POINT{10, 10};
    view.Tick();
    EXPECT_EQ(a->hot, 1);
    EXPECT_EQ(view.overLink, 1);
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0], view.handCursor);
    HCURSOR saved = view.savedCursor;
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(desktop.invalidated.size(), 1u);
    EXPECT_TRUE(SameRect(desktop.invalidated[0], a->rect));

    // Straight onto b: one tick swaps the hot run, repaints both, and leaves the cursor alone.
    desktop.pointer = POINT{10, 45};
    view.Tick();
    EXPECT_EQ(a->hot, 0);
    EXPECT_EQ(b->hot, 1);
    EXPECT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(view.savedCursor, saved);
    ASSERT_EQ(desktop.invalidated.size(), 2u);
    EXPECT_TRUE(SameRect(desktop.invalidated[1], RECT{5, 5, 60, 55}));

    // The system asks for the cursor while over a link: the hand again.
    EXPECT_EQ(view.AskForCursor(), TRUE);
    ASSERT_EQ(desktop.shown.size(), 2u);
    EXPECT_EQ(desktop.shown[1], view.handCursor);

    // Off every link: b goes cold and the saved cursor comes back.
    desktop.pointer = POINT{200, 200};
    view.Tick();
    EXPECT_EQ(b->hot, 0);
    EXPECT_EQ(view.overLink, 0);
    ASSERT_EQ(desktop.shown.size(), 3u);
    EXPECT_EQ(desktop.shown[2], saved);
    ASSERT_EQ(desktop.invalidated.size(), 3u);
    EXPECT_TRUE(SameRect(desktop.invalidated[2], b->rect));

    // Further ticks off link and cursor requests change nothing.
    view.Tick();
    EXPECT_EQ(view.AskForCursor(), FALSE);
    EXPECT_EQ(desktop.shown.size(), 3u);
    EXPECT_EQ(desktop.invalidated.size(), 3u);
}

TEST_F(Hover, OtherTimersAreLeftAlone)
{
    desktop.pointer = POINT{10, 10};
    view.Tick(102);
    EXPECT_EQ(a->hot, 0);
    EXPECT_EQ(view.overLink, 0);
    EXPECT_TRUE(desktop.shown.empty());
    EXPECT_TRUE(desktop.invalidated.empty());
}

TEST_F(Hover, ThePointerIsShiftedIntoTheDocumentAndTheAreaBackIntoTheClient)
{
    CTextRun* low = view.AddLink(RECT{5, 100, 40, 115});
    view.ScrollTo(0, 40);
    desktop.pointer = POINT{10, 65};
    view.Tick();
    EXPECT_EQ(low->hot, 1);
    ASSERT_EQ(desktop.invalidated.size(), 1u);
    EXPECT_TRUE(SameRect(desktop.invalidated[0], RECT{5, 60, 40, 75}));
}

TEST_F(Hover, WithoutAHandLinksStillTurnHotButTheCursorIsNeverTouched)
{
    view.handCursor = nullptr;
    desktop.pointer = POINT{10, 10};
    view.Tick();
    EXPECT_EQ(a->hot, 1);
    EXPECT_EQ(view.overLink, 1);
    EXPECT_EQ(view.AskForCursor(), FALSE);
    desktop.pointer = POINT{200, 200};
    view.Tick();
    EXPECT_EQ(a->hot, 0);
    EXPECT_EQ(view.overLink, 0);
    EXPECT_TRUE(desktop.shown.empty());
    EXPECT_EQ(desktop.invalidated.size(), 2u);
}
