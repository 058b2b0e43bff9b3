// The file's window's find bar and zoom, in windows on the screen: matches across runs and lines
// found as typed, stepped through with a wrap, none, Escape; the window shrinking back with the
// bar shown; the bar's room given back when it closes.

#include <gtest/gtest.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/CDemoDlg.h"
#include "platform/window/WindowHandle.h"
#include "tests/app/FlowDialog.h"
#include "model/CTextRun.h"
#include "view/COrvantoView.h"
#include "view/DocumentText.h"

namespace {

// Runs the real dialog on a file while a script drives it. The script sees messages before the
// dialog does, and it is started only at the end of OnInitDialog, so steps queued before DoModal
// run inside DoModal's message loop.
class ScriptedFileDlg : public CDemoDlg {
public:
    ScriptedFileDlg(FlowLog& log, const std::string& path) : script(log)
    {
        // The file is read here, before DoModal. A failed read is recorded with its reason but
        // does not stop the construction, as gtest's fatal assertions cannot be used in a
        // constructor.
        markupFile = std::make_unique<CMarkupFile>(CString(path.c_str()), EncodingChoice::Windows1252);
        CString reason;
        EXPECT_TRUE(markupFile->Read(reason)) << reason;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A message the script takes as its own must not reach the dialog as well, so it ends here
        // with 0.
        if (script.Handle(message, wParam))
            return 0;
        return CDemoDlg::WindowProc(message, wParam, lParam);
    }

    COrvantoView& Shown() const { return *View(); }

    WindowScript script;

protected:
    BOOL OnInitDialog() override
    {
        // The base class goes first, so that the script is handed a dialog that has finished its
        // own setup; the base's result is still what the caller gets.
        const BOOL result = CDemoDlg::OnInitDialog();
        script.Start(this);
        return result;
    }
};

// Searches depth first, the root included, and gives the first widget that is of the type or
// derived from it, or null. The widget stays owned by its parent, so callers must not release it.
GtkWidget* FindWidget(GtkWidget* root, GType type)
{
    if (G_TYPE_CHECK_INSTANCE_TYPE(root, type))
        return root;
    if (!GTK_IS_CONTAINER(root))
        return nullptr;
    // GTK allocates the list for the caller but not the widgets in it, so the list alone is freed,
    // after the search has stopped using it.
    GList* children = gtk_container_get_children(GTK_CONTAINER(root));
    GtkWidget* found = nullptr;
    for (GList* child = children; child && !found; child = child->next)
        found = FindWidget(GTK_WIDGET(child->data), type);
    g_list_free(children);
    return found;
}

// The label beside the bar's entry.
std::string Note(HWND dialog)
{
    // The label is looked for inside the bar, since a search from the window could meet some other
    // label first. Without a bar or label the answer is a text that equals no expected note, so a
    // waiting step goes on waiting instead of crashing.
    GtkWidget* bar = FindWidget(dialog->widget, GTK_TYPE_SEARCH_BAR);
    GtkWidget* label = bar ? FindWidget(bar, GTK_TYPE_LABEL) : nullptr;
    return label ? gtk_label_get_text(GTK_LABEL(label)) : "(no label)";
}

bool BarShown(HWND dialog)
{
    // The search mode changes as soon as the bar is told to show or hide, while its sliding in or
    // out may still be running. A test that needs the final sizes has to wait for those too.
    GtkWidget* bar = FindWidget(dialog->widget, GTK_TYPE_SEARCH_BAR);
    return bar && gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(bar));
}

// The X window's size, its frame included, as resizing from outside sets it.
SIZE WindowSize(HWND dialog)
{
    GdkWindow* window = gtk_widget_get_window(dialog->widget);
    return SIZE{gdk_window_get_width(window), gdk_window_get_height(window)};
}

// From outside as a window manager would, which GTK's own resizing never does below the smallest
// size the window asks for.
void ResizeFromOutside(HWND dialog, int width, int height)
{
    // The X id exists only once the window is realized, so this is for steps that run with the
    // dialog shown. xdotool sends the request without waiting for its effect, so callers poll
    // WindowSize afterwards.
    const unsigned long id = gdk_x11_window_get_xid(gtk_widget_get_window(dialog->widget));
    const std::string command = "xdotool windowsize " + std::to_string(id) + " " + std::to_string(width) + " " +
                                std::to_string(height);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

void PointAtWindow(HWND dialog)
{
    int x = 0;
    int y = 0;
    // The origin is in screen coordinates, so half the size added to it is the window's middle: a
    // window at 100,50 of 600 by 400 gets the pointer at 400,250.
    gdk_window_get_origin(gtk_widget_get_window(dialog->widget), &x, &y);
    const SIZE size = WindowSize(dialog);
    XSession::MovePointer(x + size.cx / 2, y + size.cy / 2);
}

// Pixels of the view's client area in the colour (a COLORREF).
int PixelsOf(ScriptedFileDlg& dialog, COLORREF color)
{
    RECT client;
    ::GetClientRect(dialog.Shown().m_hWnd, &client);
    // Screen point 0,0 in client coordinates is the client area's screen position negated. With
    // the client area at 300,200 the call gives -300,-200, and turning the signs gives the
    // position back.
    POINT origin{0, 0};
    ::ScreenToClient(dialog.Shown().m_hWnd, &origin);
    origin = POINT{-origin.x, -origin.y};
    // A COLORREF keeps red in its lowest byte and the pixels keep it in the third, so red and blue
    // change places: 0x0080FF becomes 0xFF8000. The comparison is exact, so pixels blended at a
    // glyph's edge do not count.
    const std::uint32_t rgb = (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
    int count = 0;
    for (std::uint32_t pixel : dialog.script.x.Pixels(origin.x, origin.y, client.right, client.bottom))
        count += pixel == rgb ? 1 : 0;
    return count;
}

// The line of the text (as DocumentText has it) that shows first in the view, and where it starts.
struct TopLine {
    // Stays -1 when no run reaches below the scroll position, which no real line's number equals.
    int line = -1;
    LONG top = 0;
};

TopLine FirstVisibleLine(COrvantoView& view)
{
    const LONG scroll = view.GetScrollPosition().y;
    const CString text = DocumentText(view.layout, nullptr);
    const std::vector<int> starts = RunTextStarts(view.layout);
    for (int i = 0; i < view.layout.runs.GetSize(); ++i) {
        const auto& run = *static_cast<const CTextRun*>(view.layout.runs.GetAt(i));
        // A run ending exactly at the scroll position is wholly above the view. One that is only
        // partly scrolled out still counts as visible, so the top returned can be less than the
        // scroll position.
        if (run.rect.bottom <= scroll)
            continue;
        int line = 0;
        for (int b = 0; b < starts[static_cast<size_t>(i)]; ++b)
            line += static_cast<LPCSTR>(text)[b] == '\n' ? 1 : 0;
        return TopLine{line, run.rect.top};
    }
    return TopLine{};
}

// The header bar's zoom button's text; empty while it is hidden.
std::string ZoomShown(HWND dialog)
{
    GtkWidget* header = gtk_window_get_titlebar(GTK_WINDOW(dialog->widget));
    GList* children = gtk_container_get_children(GTK_CONTAINER(header));
    std::string shown;
    for (GList* child = children; child; child = child->next) {
        // Hidden buttons are skipped since a button may keep its old label while it is not shown.
        // The percent sign tells the zoom button from the others, and a button without a label
        // gives null.
        if (!GTK_IS_BUTTON(child->data) || !gtk_widget_get_visible(GTK_WIDGET(child->data)))
            continue;
        const char* label = gtk_button_get_label(GTK_BUTTON(child->data));
        if (label && std::string(label).find('%') != std::string::npos)
            shown = label;
    }
    g_list_free(children);
    return shown;
}

// Needs a document that is laid out and has at least one run, as run 0 is read unchecked.
int FirstRunHeight(COrvantoView& view)
{
    const auto& run = *static_cast<const CTextRun*>(view.layout.runs.GetAt(0));
    return run.rect.bottom - run.rect.top;
}

class FileDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkstemp writes the real name over the X's, so this has to be a writable array. It also
        // creates the file, which keeps the name unique between tests running at once; the
        // descriptor is not needed, as the file is opened again for writing.
        char name[] = "/tmp/orvanto-find-XXXXXX";
        const int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        close(fd);
        path_ = name;
        // Three matches far apart: in one run, across runs in another case, across a line end.
        std::string markup;
        // Each round adds one line, except round 180, which adds two, so the document has 201
        // lines. The matches lie about 90 lines apart so that stepping from one to the next has to
        // scroll.
        for (int line = 0; line < 200; ++line) {
            if (line == 2)
                markup += "We find me here<br>";
            else if (line == 90)
                markup += "Then Find <b>ME</b> again<br>";
            else if (line == 180)
                markup += "and at last find<br>me at the end<br>";
            else
                markup += "Line " + std::to_string(line) + " of filler<br>";
        }
        FILE* file = std::fopen(path_.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(markup.data(), 1, markup.size(), file);
        std::fclose(file);
    }
    void TearDown() override { std::remove(path_.c_str()); }

    std::string path_;
};

TEST_F(FileDialog, FindHighlightsEveryMatchStepsThroughThemWrappingAndEscapeClearsThem)
{
    FlowLog log;
    ScriptedFileDlg dialog(log, path_);
    WindowScript& script = dialog.script;
    // The window does not exist until DoModal runs, so the handle is filled in by the first step.
    // The steps capture it and the other locals by reference, which holds because DoModal returns
    // before they go out of scope.
    HWND top = nullptr;
    script.WaitUntil("the view is laid out", [&] { return dialog.m_hWnd && dialog.Shown().laidOut; });
    script.Then("Ctrl+F", [&] {
        top = dialog.m_hWnd;
        PointAtWindow(top);
        XSession::PressKeys("ctrl+f");
    }, [&] { return BarShown(top); });
    // Typed in small letters with a space, the text has to match "find me", "Find ME" split by a
    // bold run, and "find" and "me" split by a line end, which makes the three.
    script.Then("typing", [&] { XSession::PressKeys("f i n d space m e"); },
                [&] { return Note(top) == "1 of 3"; });
    script.Then("every match painted", [&] {}, [&] {
        return PixelsOf(dialog, COrvantoView::kCurrentMatchColor) > 0;
    });
    // The note changes at once; the view scrolls to the match and paints it when it next can.
    const auto scrollY = [&] { return static_cast<int>(dialog.Shown().GetScrollPosition().y); };
    int firstTop = -1;
    // The position is taken before the key is pressed, so the condition compares with where the
    // view stood at the first match. The same value later proves that wrapping round returns
    // there.
    script.Then("Enter: the second match scrolled into view", [&] {
        firstTop = scrollY();
        XSession::PressKeys("Return");
    }, [&] { return Note(top) == "2 of 3" && scrollY() > firstTop; });
    int secondTop = -1;
    script.Then("Enter again: the match across the line end scrolled into view", [&] {
        secondTop = scrollY();
        XSession::PressKeys("Return");
    }, [&] { return Note(top) == "3 of 3" && scrollY() > secondTop; });
    script.WaitUntil("the match across the line end painted", [&] {
        return PixelsOf(dialog, COrvantoView::kCurrentMatchColor) > 0;
    });
    script.Then("and round to the first", [&] { XSession::PressKeys("Return"); },
                [&] { return Note(top) == "1 of 3, wrapped to the top" && scrollY() == firstTop; });
    // Shift+Return on the first match goes to the third. F3 and Shift+F3 then cross the same edge
    // forwards and back, so each of these steps must show a wrap note.
    script.Then("back past the first", [&] { XSession::PressKeys("shift+Return"); },
                [&] { return Note(top) == "3 of 3, wrapped to the bottom"; });
    script.Then("F3", [&] { XSession::PressKeys("F3"); }, [&] { return Note(top) == "1 of 3, wrapped to the top"; });
    script.Then("Shift+F3", [&] { XSession::PressKeys("shift+F3"); },
                [&] { return Note(top) == "3 of 3, wrapped to the bottom"; });
    // The key goes on the end of what is in the entry, making "find mex". Removing it with
    // BackSpace has to bring all three matches back without typing the text again.
    script.Then("a text that is not there", [&] { XSession::PressKeys("x"); }, [&] { return Note(top) == "No match"; });
    script.Then("nothing painted", [&] {}, [&] {
        return dialog.Shown().FindCount() == 0 && PixelsOf(dialog, COrvantoView::kCurrentMatchColor) == 0;
    });
    script.Then("and back", [&] { XSession::PressKeys("BackSpace"); }, [&] { return dialog.Shown().FindCount() == 3; });
    script.Then("Escape", [&] { XSession::PressKeys("Escape"); }, [&] { return !BarShown(top); });
    // Both colours are checked here, since the matches other than the current one have a colour of
    // their own that must go as well.
    script.Then("closes the bar only and paints no match", [&] {}, [&] {
        return dialog.Shown().FindCount() == 0 && PixelsOf(dialog, COrvantoView::kMatchColor) == 0 &&
               PixelsOf(dialog, COrvantoView::kCurrentMatchColor) == 0;
    });
    script.Then("close", [&] { dialog.SendMessage(WM_COMMAND, IDOK, 0); });
    script.LeaveTheEndToTheDialog();
    EXPECT_EQ(dialog.DoModal(), IDOK) << "Escape in the bar leaves the window open";
    EXPECT_TRUE(script.Finished());
}

TEST_F(FileDialog, WithTheFindBarShownTheWindowShrinksBackToItsFirstSize)
{
    FlowLog log;
    ScriptedFileDlg dialog(log, path_);
    WindowScript& script = dialog.script;
    HWND top = nullptr;
    SIZE first{0, 0};
    SIZE withBar{0, 0};
    script.WaitUntil("the view is laid out", [&] { return dialog.m_hWnd && dialog.Shown().laidOut; });
    // A size kept from an earlier window may leave the view room to give the bar: from the
    // smallest size the window has to grow by it.
    SIZE last{0, 0};
    auto since = std::chrono::steady_clock::now();
    // True once the size has stayed the same for more than 500 ms. Each change seen restarts the
    // clock, and as the first size seen differs from 0,0, the first call gives false.
    const auto settled = [&] {
        const SIZE now = WindowSize(top);
        if (now.cx != last.cx || now.cy != last.cy) {
            last = now;
            since = std::chrono::steady_clock::now();
            return false;
        }
        return std::chrono::steady_clock::now() - since > std::chrono::milliseconds(500);
    };
    script.Then("at its smallest", [&] {
        top = dialog.m_hWnd;
        // No window can be this small, so the size that GTK then settles on is the smallest it
        // allows. The next step reads it as the starting size.
        ResizeFromOutside(top, 1, 1);
    }, settled);
    script.Then("Ctrl+F", [&] {
        first = WindowSize(top);
        PointAtWindow(top);
        XSession::PressKeys("ctrl+f");
    }, [&] { return BarShown(top); });
    // The bar comes in and the window grows by it.
    script.Then("the bar in", [&] {}, [&] { return settled() && WindowSize(top).cy > first.cy; });
    script.Then("larger", [&] {
        withBar = WindowSize(top);
        EXPECT_EQ(withBar.cx, first.cx);
        ResizeFromOutside(top, first.cx + 200, first.cy + 100);
    }, [&] { return WindowSize(top).cx == first.cx + 200; });
    // Asks for the height from before the bar, which is too little now. If the first size was 600
    // by 400 and the bar made it 440 high, 610 by 400 is asked for and 610 by 440 must come out.
    // The 10 extra in width shows that the request has arrived.
    script.Then("smaller than it can be", [&] { ResizeFromOutside(top, first.cx + 10, first.cy); }, [&] {
        const SIZE now = WindowSize(top);
        return now.cx == first.cx + 10 && now.cy == withBar.cy;
    });
    auto start = std::chrono::steady_clock::now();
    // The clock is set again when the step starts, as the value above dates from when the steps
    // were queued. The height is then checked at every poll for 700 ms, to catch a window that
    // grows a moment later.
    script.Then("and stays so", [&] { start = std::chrono::steady_clock::now(); }, [&] {
        const SIZE now = WindowSize(top);
        EXPECT_EQ(now.cy, withBar.cy) << "the window grew again";
        return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(700);
    });
    script.Then("close", [&] { dialog.SendMessage(WM_COMMAND, IDOK, 0); });
    script.LeaveTheEndToTheDialog();
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
}

// The window grows by what room the view cannot give the bar and shrinks back when it goes; larger,
// the view gives the bar its room and takes it back.
TEST_F(FileDialog, ClosingTheFindBarGivesItsRoomBack)
{
    FlowLog log;
    ScriptedFileDlg dialog(log, path_);
    WindowScript& script = dialog.script;
    HWND top = nullptr;
    SIZE first{0, 0};
    LONG viewHeight = 0;
    // A client rectangle starts at 0,0, so its bottom is the view's height.
    const auto view = [&] {
        RECT client;
        ::GetClientRect(dialog.Shown().m_hWnd, &client);
        return client.bottom;
    };
    const auto same = [](SIZE a, SIZE b) { return a.cx == b.cx && a.cy == b.cy; };
    script.WaitUntil("the view is laid out", [&] { return dialog.m_hWnd && dialog.Shown().laidOut; });
    script.Then("Ctrl+F", [&] {
        top = dialog.m_hWnd;
        first = WindowSize(top);
        viewHeight = view();
        PointAtWindow(top);
        // Either outcome will do, as it depends on the starting size whether the window grows or
        // the view gives up height. Closing the bar must restore both exactly.
        XSession::PressKeys("ctrl+f");
    }, [&] { return BarShown(top) && (WindowSize(top).cy > first.cy || view() < viewHeight); });
    script.Then("Escape", [&] { XSession::PressKeys("Escape"); },
                [&] { return !BarShown(top) && same(WindowSize(top), first) && view() == viewHeight; });
    SIZE larger{0, 0};
    // All 200 extra pixels of height must go to the view, which leaves it room to give to the bar
    // in the next step.
    script.Then("larger", [&] { ResizeFromOutside(top, first.cx + 100, first.cy + 200); },
                [&] { return WindowSize(top).cy == first.cy + 200 && view() == viewHeight + 200; });
    LONG barHeight = 0;
    script.Then("Ctrl+F", [&] {
        larger = WindowSize(top);
        XSession::PressKeys("ctrl+f");
    }, [&] { return BarShown(top) && view() < viewHeight + 200; });
    script.Then("the window keeps its size", [&] {
        // What the view gave up is the bar's height: a view of 300 that became 500 and now has 460
        // gave 40.
        barHeight = viewHeight + 200 - view();
        EXPECT_TRUE(same(WindowSize(top), larger));
        EXPECT_GT(barHeight, 10);
        XSession::PressKeys("Escape");
    }, [&] { return !BarShown(top) && view() == viewHeight + 200 && same(WindowSize(top), larger); });
    script.Then("close", [&] { dialog.SendMessage(WM_COMMAND, IDOK, 0); });
    script.LeaveTheEndToTheDialog();
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
}

TEST_F(FileDialog, ZoomLaysTheDocumentOutAgainKeepingTheFirstVisibleLineAndShowsItInTheHeaderBar)
{
    FlowLog log;
    ScriptedFileDlg dialog(log, path_);
    WindowScript& script = dialog.script;
    COrvantoView* view = nullptr;
    HWND top = nullptr;
    TopLine kept;
    int height100 = 0;
    int runHeight100 = 0;
    // Laid out again at the zoom, the kept line scrolled back to the top.
    const auto zoomedTo = [&](int zoom) {
        if (view->Zoom() != zoom || !view->laidOut)
            return false;
        const TopLine now = FirstVisibleLine(*view);
        return now.line == kept.line && view->GetScrollPosition().y == now.top;
    };
    script.WaitUntil("the view is laid out", [&] { return dialog.m_hWnd && dialog.Shown().laidOut; });
    // Into the middle of a line, once the scroll bars have taken the document's size.
    const auto scrolled = [&] {
        const LONG middle = height100 / 2 + view->lineHeight / 2;
        view->ScrollToPosition(POINT{0, middle});
        return view->GetScrollPosition().y == middle;
    };
    script.Then("scrolled into the middle of a line", [&] {
        view = &dialog.Shown();
        top = dialog.m_hWnd;
        height100 = view->docHeight;
        runHeight100 = FirstRunHeight(*view);
    }, [&] { return scrolled(); });
    script.Then("Ctrl+plus", [&] {
        kept = FirstVisibleLine(*view);
        EXPECT_GT(kept.line, 50);
        EXPECT_EQ(ZoomShown(top), "");
        PointAtWindow(top);
        XSession::PressKeys("ctrl+plus");
    }, [&] { return zoomedTo(110); });
    script.Then("a step more", [&] { XSession::PressKeys("ctrl+equal"); }, [&] { return zoomedTo(125); });
    script.Then("larger", [&] {
        EXPECT_GT(view->docHeight, height100);
        EXPECT_EQ(ZoomShown(top), "125 %");
        // From 125 three steps down pass 110 and 100 and end at 90, so the steps down retrace the
        // steps up.
        XSession::PressKeys("ctrl+minus ctrl+minus ctrl+minus");
    }, [&] { return zoomedTo(90); });
    script.Then("smaller", [&] {
        EXPECT_LT(view->docHeight, height100);
        EXPECT_EQ(ZoomShown(top), "90 %");
        // Button 4 is the wheel turned up in X. Control is held around the click, so this must
        // zoom one step, from 90 to 100, instead of scrolling.
        ASSERT_EQ(std::system("xdotool keydown ctrl click 4 keyup ctrl"), 0);
    }, [&] { return zoomedTo(100); });
    script.Then("the wheel with Control", [&] {
        EXPECT_EQ(view->docHeight, height100) << "back at 100 % as it was";
        EXPECT_EQ(ZoomShown(top), "") << "no zoom shown at 100 %";
        view->SetZoom(200);
    }, [&] { return zoomedTo(200); });
    script.Then("twice the size", [&] {
        // Every size scales, the line's height with the text's.
        EXPECT_NEAR(FirstRunHeight(*view), 2 * runHeight100, 2);
        XSession::PressKeys("ctrl+0");
    }, [&] { return zoomedTo(100); });
    script.Then("the bounds", [&] {
        // Values outside the range are cut to the nearest bound and still return true because the
        // zoom changed. A step beyond a bound changes nothing and returns false. The kept line has
        // to survive both jumps made within this one step.
        EXPECT_TRUE(view->SetZoom(1000));
        EXPECT_EQ(view->Zoom(), COrvantoView::kMaxZoom);
        EXPECT_FALSE(view->ZoomBy(1));
        EXPECT_TRUE(view->SetZoom(10));
        EXPECT_EQ(view->Zoom(), COrvantoView::kMinZoom);
        EXPECT_FALSE(view->ZoomBy(-1));
    }, [&] { return zoomedTo(50); });
    script.Then("close", [&] { dialog.SendMessage(WM_COMMAND, IDOK, 0); });
    script.LeaveTheEndToTheDialog();
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
}

}  // namespace
