/*
 * Runs a view with given markup in a small dialog and drives it with real pointer input, recording
 * how it reacts. The dialog creates the view in OnInitDialog and then starts the script. The
 * functions that point and click only queue steps, which run later from the dialog's message
 * handling. The view counts paints, timer messages and clicks as they pass through it, and the
 * steps wait on those counts and on its hover state.
 */
#include "tests/app/FlowDialog.h"

#include <gtest/gtest.h>

#include <memory>

#include "demo/MainView.h"
#include "demo/Resource.h"
#include "model/CTextRun.h"

LRESULT WatchedView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER)
        ++timerMessages[wParam];
    if (message == WM_LBUTTONDBLCLK)
        ++doubleClicks;
    // Other messages, the double click included, go straight to the view. A button press is
    // wrapped so that the hover state can be taken on both sides of the view's own handling.
    if (message != WM_LBUTTONDOWN)
        return COrvantoView::WindowProc(message, wParam, lParam);
    ++clicks;
    log_.events.push_back("click");
    beforeClick = Hover();
    const LRESULT result = COrvantoView::WindowProc(message, wParam, lParam);
    afterClick = Hover();
    launchSeenAtReturn = launchedBeforeReturn();
    // Counted after the states above are stored, so a step waiting for this number finds them
    // complete.
    ++returns;
    log_.events.push_back("click returns");
    return result;
}

HoverState WatchedView::Hover() const
{
    HoverState state{overLink, savedCursor, {}};
    for (int i = 0; i < layout.links.GetSize(); ++i)
        state.hot.push_back(Link(i).hot);
    return state;
}

const CTextRun& WatchedView::Link(int link) const
{
    return *static_cast<const CTextRun*>(layout.links.GetAt(link));
}

POINT WatchedView::ToScreen(POINT document) const
{
    // The origin comes out as the client area's screen position negated, so subtracting it adds
    // that position. With the client area at 300,200 and a scroll of 0,500, document point 40,620
    // is at 340,320 on the screen.
    POINT origin{0, 0};
    ScreenToClient(&origin);
    const CPoint scroll = GetScrollPosition();
    return POINT{document.x - scroll.x - origin.x, document.y - scroll.y - origin.y};
}

RECT WatchedView::ScreenRectOf(int link) const
{
    const RECT& rect = Link(link).rect;
    const POINT topLeft = ToScreen(POINT{rect.left, rect.top});
    return RECT{topLeft.x, topLeft.y, topLeft.x + rect.right - rect.left, topLeft.y + rect.bottom - rect.top};
}

void WatchedView::OnDraw(CDC* dc)
{
    COrvantoView::OnDraw(dc);
    // Counted after the base class has drawn, so a count above zero means a finished paint.
    ++paints;
}

FlowDialog::FlowDialog(FlowLog& log, std::string markup)
    : CDialog(IDD_ORVANTO2_DIALOG, nullptr), script(log), log_(log), markup_(std::move(markup))
{
}

LRESULT FlowDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (script.Handle(message, wParam))
        return 0;
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL FlowDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Where the main dialog puts its view, given the markup as the main dialog gives it.
    RECT rect;
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_PLACEHOLDER), &rect);
    ScreenToClient(&rect);
    view = new WatchedView(log_);
    // Without a view no step could run, so the script is not started and the dialog is ended at
    // once; otherwise DoModal would wait for ever.
    if (!view->Create(nullptr, nullptr, kViewStyle, rect, this, IDC_VIEW, nullptr)) {
        ADD_FAILURE() << "the view's window was not created";
        delete view;
        view = nullptr;
        EndDialog(IDCANCEL);
        return TRUE;
    }
    view->markup = markup_.c_str();
    view->laidOut = 0;
    ::InvalidateRect(view->m_hWnd, nullptr, TRUE);
    ::SendMessageA(view->m_hWnd, WM_INITIALUPDATE, 0, 0);
    // Started last, since the steps and ViewReady use the view without checking it for null.
    script.Start(this);
    return TRUE;
}

bool FlowDialog::ViewReady()
{
    return view->laidOut && view->paints > 0 && script.x.FindShown("Orvanto") != 0;
}

void FlowDialog::PointAt(POINT document)
{
    script.Then("pointer to " + std::to_string(document.x) + "," + std::to_string(document.y), [this, document] {
        const POINT screen = view->ToScreen(document);
        EXPECT_TRUE(XSession::MovePointer(screen.x, screen.y));
    });
}

void FlowDialog::PointBetweenLinks(int left, int right)
{
    // The links are captured by number and looked up when the step runs, as the layout does not
    // exist while the steps are being queued. Both must be on one line; with the first ending at
    // 100 and the second starting at 110, the pointer goes to 105.
    script.Then("pointer between links " + std::to_string(left) + " and " + std::to_string(right), [this, left, right] {
        ASSERT_GT(view->layout.links.GetSize(), right);
        const RECT& first = view->Link(left).rect;
        const RECT& second = view->Link(right).rect;
        ASSERT_EQ(first.top, second.top);
        const POINT gap{(first.right + second.left) / 2, (first.top + first.bottom) / 2};
        CTextRun* hit = nullptr;
        EXPECT_FALSE(view->layout.HitTest(gap, &hit));
        const POINT screen = view->ToScreen(gap);
        EXPECT_TRUE(XSession::MovePointer(screen.x, screen.y));
    });
}

void FlowDialog::HoverOntoLink(int link)
{
    script.Then(
        "pointer onto link " + std::to_string(link),
        [this, link] {
            // The help program's hand stands for the theme's "pointer".
            EXPECT_NE(view->handCursor, nullptr);
            const RECT rect = view->ScreenRectOf(link);
            EXPECT_TRUE(XSession::MovePointer((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
        },
        [this, link] {
            // The view's own flag, the link's mark and the cursor X really shows must all agree
            // before the step is done.
            return view->overLink == 1 && view->Link(link).hot == 1 &&
                   script.x.CursorName() == "pointer";
        });
}

void FlowDialog::Click()
{
    // Shared by the two lambdas and kept alive by them, since this function returns before either
    // runs. The count is read just before the click, so earlier clicks do not satisfy the wait.
    auto before = std::make_shared<int>(0);
    script.Then(
        "click",
        [this, before] {
            *before = view->returns;
            EXPECT_TRUE(XSession::ClickPointer());
        },
        [this, before] { return view->returns > *before; });
}

void FlowDialog::DoubleClick()
{
    auto before = std::make_shared<int>(0);
    script.Then(
        "double click",
        [this, before] {
            *before = view->doubleClicks;
            EXPECT_TRUE(XSession::DoubleClickPointer());
        },
        [this, before] { return view->doubleClicks > *before; });
}
