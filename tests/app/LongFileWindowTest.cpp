// A file's window with a document of 16 MiB, in-process on an X server of the test's own: keys
// from the X server are answered while the document is laid out after a reload and a resize,
// each load lays the whole document out once, and Escape closes the window in the middle of one.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/CDemoDlg.h"
#include "demo/Resource.h"
#include "platform/window/CWnd.h"
#include "platform/window/TopLevelSize.h"
#include "tests/app/FlowDialog.h"
#include "view/COrvantoView.h"

namespace {

// Lines of the word, 16 MiB of them.
std::string LongDocument(const std::string& word)
{
    const std::string line = word + "<br>";
    std::string markup;
    markup.reserve((16u << 20) + line.size());
    while (markup.size() < 16u << 20)
        markup += line;
    return markup;
}

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class LongFileDlg : public CDemoDlg {
public:
    LongFileDlg(FlowLog& log, const std::string& path) : script(log)
    {
        // The Windows-1252 text model lays 16 MiB out fastest, which a sanitizer's build needs.
        markupFile = std::make_unique<CMarkupFile>(CString(path.c_str()), EncodingChoice::Windows1252);
        CString reason;
        EXPECT_TRUE(markupFile->Read(reason)) << static_cast<const char*>(reason);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (script.Handle(message, wParam))
            return 0;
        if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && View())
            cancelledWhileLayingOut = View()->LayingOut();
        return CDemoDlg::WindowProc(message, wParam, lParam);
    }

    COrvantoView& ShownView() const { return *View(); }

    // Steps: the pointer over the dialog, where the X server's keys reach it.
    void PointerOntoTheDialog()
    {
        script.Then("pointer onto the dialog", [this] {
            RECT cancel;
            ::GetWindowRect(::GetDlgItem(m_hWnd, IDCANCEL), &cancel);
            EXPECT_TRUE(XSession::MovePointer((cancel.left + cancel.right) / 2, cancel.bottom + 40));
        });
    }

    WindowScript script;
    bool cancelledWhileLayingOut = false;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CDemoDlg::OnInitDialog();
        script.Start(this);
        return result;
    }
};

class LongFileWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/long-file-window-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/long.markup";
        Write(path_, LongDocument("first"));
        // The window's size is the test's own, not one a test before it left.
        setenv("XDG_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
    }

    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string dir_;
    std::string path_;
};

int ScrollY(const COrvantoView& view)
{
    return static_cast<int>(view.GetScrollPosition().y);
}

// Steps: the key from the X server while the view lays its document out, until the view has
// moved; the move must come before the layout is done.
void KeyWhileLayingOut(LongFileDlg& dialog, const std::string& key, const std::string& when)
{
    auto before = std::make_shared<int>(0);
    auto answered = std::make_shared<bool>(false);
    dialog.script.WaitUntil(when + ": the first screen is shown and the rest is being laid out",
                            [&dialog] { return dialog.ShownView().LayingOut(); });
    dialog.script.Then(
        when + ": " + key,
        [&dialog, before, key] {
            *before = ScrollY(dialog.ShownView());
            EXPECT_TRUE(XSession::PressKeys(key));
        },
        [&dialog, before, answered] {
            if (ScrollY(dialog.ShownView()) == *before)
                return false;
            *answered = dialog.ShownView().LayingOut();
            return true;
        });
    dialog.script.Then(when + ": answered before the layout was done",
                       [answered] { EXPECT_TRUE(*answered) << "the key came after the layout"; });
}

TEST_F(LongFileWindow, KeysAreAnsweredWhileTheFileIsReloadedOrResizedAndEachLoadLaysItOutOnce)
{
    FlowLog log;
    LongFileDlg dialog(log, path_);
    WindowScript& script = dialog.script;
    // Each long load lays the whole document out once, beside the first screen laid out at once.
    auto loads = std::make_shared<int>(0);
    const auto wholeLayoutDone = [&dialog, loads](const std::string& when) {
        dialog.script.WaitUntil(when + ": laid out whole", [&dialog] {
            return !dialog.ShownView().LayingOut() && dialog.ShownView().docHeight > 1000000;
        });
        dialog.script.Then(when + ": once", [&dialog, loads] {
            ++*loads;
            COrvantoView& view = dialog.ShownView();
            EXPECT_EQ(view.wholeLayouts, *loads);
            // At the width the scroll bar leaves, which the document needs.
            CSize client;
            CSize bars;
            view.GetTrueClientSize(client, bars);
            EXPECT_EQ(view.docWidth, client.cx - bars.cx);
        });
    };
    wholeLayoutDone("the start");
    dialog.PointerOntoTheDialog();
    // Tab goes round the dialog's controls: one press at a time, each given time to arrive.
    auto pressed = std::make_shared<std::chrono::steady_clock::time_point>();
    script.WaitUntil("the view has the focus", [&dialog, pressed] {
        if (dialog.ShownView().hasFocus)
            return true;
        if (std::chrono::steady_clock::now() - *pressed > std::chrono::milliseconds(500)) {
            XSession::PressKeys("Tab");
            *pressed = std::chrono::steady_clock::now();
        }
        return false;
    });

    script.Then("the file rewritten", [this] { Write(path_, LongDocument("second")); });
    KeyWhileLayingOut(dialog, "Next", "the reload");
    wholeLayoutDone("the reload");
    script.Then("the new text", [&dialog] {
        const auto* first = static_cast<const CTextRun*>(dialog.ShownView().layout.runs.GetAt(0));
        EXPECT_EQ(std::string(static_cast<const char*>(first->text)), "second");
    });

    script.Then("the window made larger", [&dialog] {
        SIZE size{0, 0};
        ASSERT_TRUE(GetTopLevelSize(dialog.m_hWnd, size));
        EXPECT_TRUE(SetTopLevelSize(dialog.m_hWnd, SIZE{size.cx + 120, size.cy + 80}));
    });
    KeyWhileLayingOut(dialog, "Down", "the resize");
    wholeLayoutDone("the resize");
    dialog.DoModal();
    EXPECT_TRUE(script.Finished());
}

TEST_F(LongFileWindow, EscapeClosesTheWindowWhileTheFileIsLaidOut)
{
    FlowLog log;
    LongFileDlg dialog(log, path_);
    WindowScript& script = dialog.script;
    script.LeaveTheEndToTheDialog();
    dialog.PointerOntoTheDialog();
    script.WaitUntil("the first screen is shown and the rest is being laid out",
                     [&dialog] { return dialog.ShownView().LayingOut(); });
    script.Then("Escape", [] { EXPECT_TRUE(XSession::PressKeys("Escape")); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(dialog.cancelledWhileLayingOut);
}

}  // namespace
