// The main dialog's system commands and the view's hover timer, in windows on the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CDemoDlg.h"
#include "demo/Resource.h"
#include "platform/window/IconHandle.h"
#include "platform/window/WindowHandle.h"
#include "tests/app/FlowDialog.h"

namespace {

class ScriptedDemoDlg : public CDemoDlg {
public:
    explicit ScriptedDemoDlg(FlowLog& log) : script(log) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (script.Handle(message, wParam))
            return 0;
        return CDemoDlg::WindowProc(message, wParam, lParam);
    }

    WindowScript script;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CDemoDlg::OnInitDialog();
        script.Start(this);
        return result;
    }
};

// The image of the system menu's button at the start of the dialog's header bar.
GdkPixbuf* MenuButtonImage(HWND dialog)
{
    GtkWidget* header = gtk_window_get_titlebar(GTK_WINDOW(dialog->widget));
    GList* children = gtk_container_get_children(GTK_CONTAINER(header));
    GdkPixbuf* image = nullptr;
    for (GList* child = children; child; child = child->next) {
        if (GTK_IS_MENU_BUTTON(child->data)) {
            GtkWidget* shown = gtk_button_get_image(GTK_BUTTON(child->data));
            image = shown ? gtk_image_get_pixbuf(GTK_IMAGE(shown)) : nullptr;
        }
    }
    g_list_free(children);
    return image;
}

int AboutBoxes(const FlowLog& log)
{
    int count = 0;
    for (UINT shown : log.dialogs)
        count += shown == IDD_ABOUTBOX ? 1 : 0;
    return count;
}

TEST(SystemCommand, SixteenToThirtyOneOpenTheAboutBoxAndTheStandardOnesGoToTheDefault)
{
    FlowLog log;
    ScriptedDemoDlg dialog(log);
    WindowScript& script = dialog.script;
    script.CloseWhenShown("About Orvanto2");
    script.WaitUntil("the dialog is on the screen", [&] { return script.x.FindShown("Orvanto") != 0; });
    struct Case {
        UINT id;
        bool about;
    };
    std::vector<Case> cases;
    for (UINT id = 16; id <= 31; ++id)
        cases.push_back(Case{id, true});
    // Only the bits above the lowest four count; SC_MOVE, SC_MINIMIZE and SC_MAXIMIZE have no
    // default handling here, so they change nothing.
    for (UINT id : {0u, 15u, 32u, 0x110u, 0xF010u, 0xF020u, 0xF030u})
        cases.push_back(Case{id, false});
    for (const Case& c : cases) {
        script.Then("system command " + std::to_string(c.id), [&, c] {
            const int before = AboutBoxes(log);
            // Returns once the About box, if any, has been closed.
            dialog.SendMessage(WM_SYSCOMMAND, c.id, 0);
            EXPECT_EQ(AboutBoxes(log) - before, c.about ? 1 : 0) << c.id;
        });
        script.WaitUntil("no About box", [&] { return script.x.FindShown("About Orvanto2") == 0; });
    }
    script.Then("close", [&] { dialog.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); });
    script.LeaveTheEndToTheDialog();
    // SC_CLOSE ends the dialog as its close button does: by Cancel.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Finished());
    int closed = 0;
    for (const std::string& event : log.events)
        closed += event == "closing About Orvanto2" ? 1 : 0;
    EXPECT_EQ(closed, 16);
    EXPECT_EQ(AboutBoxes(log), 16);
}

TEST(SystemMenu, ItsButtonShowsTheSmallestImageOfTheWindowsSmallIconElseOfItsBigOne)
{
    FlowLog log;
    ScriptedDemoDlg dialog(log);
    WindowScript& script = dialog.script;
    HICON__ big;
    HICON__ small;
    for (int side : {48, 24})
        big.images.push_back(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, side, side));
    small.images.push_back(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 20, 20));
    script.WaitUntil("the dialog is on the screen", [&] { return script.x.FindShown("Orvanto") != 0; });
    script.Then("the program's icon", [&] {
        ASSERT_NE(dialog.m_hWnd->smallIcon, nullptr);
        EXPECT_EQ(MenuButtonImage(dialog.m_hWnd), dialog.m_hWnd->smallIcon->images.back());
    });
    script.Then("other icons", [&] {
        HICON program = dialog.SetIcon(&big, TRUE);
        EXPECT_EQ(MenuButtonImage(dialog.m_hWnd), dialog.m_hWnd->smallIcon->images.back());
        dialog.SetIcon(&small, FALSE);
        EXPECT_EQ(MenuButtonImage(dialog.m_hWnd), small.images.back());
        dialog.SetIcon(nullptr, FALSE);
        EXPECT_EQ(MenuButtonImage(dialog.m_hWnd), big.images.back());
        dialog.SetIcon(program, TRUE);
        dialog.SetIcon(program, FALSE);
        EXPECT_EQ(MenuButtonImage(dialog.m_hWnd), program->images.back());
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
}

TEST(HoverTimer, StartsOnlyWithThePaintOfALayoutThatHasLinks)
{
    FlowLog log;
    FlowDialog dialog(log, "Plain <b>bold</b> and <i>italic</i> text,<br>no link at all");
    WindowScript& script = dialog.script;
    script.WaitUntil("the view is on the screen", [&] { return dialog.ViewReady(); });
    dialog.PointAt(POINT{20, 10});
    int paints = 0;
    script.Then("paint again", [&] {
        paints = dialog.view->paints;
        ::InvalidateRect(dialog.view->m_hWnd, nullptr, TRUE);
    }, [&] { return dialog.view->paints > paints; });
    script.Then("no timer", [&] {
        EXPECT_GE(dialog.view->layout.runs.GetSize(), 3);
        EXPECT_EQ(dialog.view->layout.links.GetSize(), 0);
        EXPECT_EQ(log.TimersOf(dialog.view->m_hWnd, 101), 0);
        EXPECT_TRUE(dialog.view->timerMessages.empty());
        EXPECT_EQ(dialog.view->overLink, 0);
    });
    // The same view given a markup with a link: its next paint starts the timer.
    script.Then("a markup with a link", [&] {
        dialog.view->markup = "now <a href=www.gnu.org>a link</a>";
        dialog.view->laidOut = 0;
        ::InvalidateRect(dialog.view->m_hWnd, nullptr, TRUE);
    }, [&] { return dialog.view->laidOut && log.TimersOf(dialog.view->m_hWnd, 101) > 0; });
    script.WaitUntil("ticks", [&] { return dialog.view->timerMessages[101] > 0; });
    script.Then("one timer, ten times a second", [&] {
        for (const FlowLog::Timer& timer : log.timers) {
            if (timer.hWnd == dialog.view->m_hWnd) {
                EXPECT_EQ(timer.id, 101u);
                EXPECT_EQ(timer.milliseconds, 100u);
            }
        }
        EXPECT_EQ(dialog.view->timerMessages.size(), 1u);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
}

}  // namespace
