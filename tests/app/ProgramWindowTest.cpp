// Drives the real program on an X server of the test's own: the pointer and keys through
// xdotool, the cursor read back through XFixes, pixels through GetImage.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "demo/Resource.h"
#include "platform/gdi/ColorContrast.h"
#include "platform/resources/Resources.h"
#include "tests/app/ProgramScreen.h"
#include "tests/support/XSession.h"

extern char** environ;

namespace {

int Shell(const std::string& command)
{
    return std::system(command.c_str());
}

class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr) << "no X display; run under with-xvfb.sh";
        char* argv[] = {const_cast<char*>(ORVANTO2_PROGRAM), nullptr};
        std::vector<std::string> variables;
        for (char** variable = environ; *variable; ++variable) {
            if (theme_.empty() || std::string(*variable).rfind("GTK_THEME=", 0) != 0)
                variables.push_back(*variable);
        }
        if (!theme_.empty())
            variables.push_back("GTK_THEME=" + theme_);
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        ASSERT_EQ(posix_spawn(&pid_, ORVANTO2_PROGRAM, nullptr, nullptr, argv, envp.data()), 0);
        ASSERT_TRUE(WaitFor([&] { return FindView(); }, std::chrono::milliseconds(15000)))
            << "the main dialog's view did not show";
        window_ = FindWindow("^Orvanto$");
        ASSERT_NE(window_, 0u);
        // Keys go to the window under the pointer: there is no window manager to give focus.
        Move(dialogOrigin_.x + 20, dialogOrigin_.y + 20);
    }

    void TearDown() override
    {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (display_)
            XCloseDisplay(display_);
        display_ = nullptr;
        pid_ = 0;
    }

    Window FindWindow(const std::string& name)
    {
        FILE* out = popen(("xdotool search --onlyvisible --name '" + name + "' 2>/dev/null").c_str(), "r");
        unsigned long id = 0;
        if (out) {
            if (std::fscanf(out, "%lu", &id) != 1)
                id = 0;
            pclose(out);
        }
        return id;
    }

    // Finds the view by its frame, once it has drawn some text.
    bool FindView()
    {
        const Screenshot shot(display_);
        const std::optional<ViewOnScreen> found = ::FindView(shot);
        if (!found)
            return false;
        view_ = found->client;
        dialogOrigin_ = found->dialogOrigin;
        return shot.Count(view_, Ink) > 0;
    }

    // The text lines of the view, top to bottom, as the bounds of their ink.
    std::vector<RECT> TextLines()
    {
        const RECT left{view_.left, view_.top, view_.left + 250, view_.bottom};
        return LinesOf(Screenshot(display_), left, [](Rgb c) { return Ink(c) || Red(c); });
    }

    void Move(int x, int y) { Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y)); }
    void Click(int x, int y) { Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1"); }
    void Key(const std::string& keys) { Shell("xdotool key " + keys); }

    void ClickControl(int id)
    {
        const RECT rect = MainDialogItemRect(id);
        Click(dialogOrigin_.x + (rect.left + rect.right) / 2, dialogOrigin_.y + (rect.top + rect.bottom) / 2);
    }

    // The program's exit status, or nullopt while it runs (or when it was killed by a signal).
    std::optional<int> WaitForExit()
    {
        const std::optional<int> status = ::WaitForExit(pid_);
        if (status)
            pid_ = 0;
        return status;
    }

    // The GTK theme the program is started in; empty for the environment's own.
    std::string theme_;
    // Reads the cursor and closes windows as a window manager would.
    XSession x_;
    Display* display_ = nullptr;
    pid_t pid_ = 0;
    Window window_ = 0;
    RECT view_{};
    POINT dialogOrigin_{};
};

}  // namespace

TEST_F(Program, TheLinkUnderThePointerTurnsRedWithTheHandAndBackWhenItLeaves)
{
    const std::vector<RECT> lines = TextLines();
    ASSERT_GE(lines.size(), 3u);
    // The second line is the first link.
    const RECT link = lines[1];
    const RECT band{view_.left, link.top - 2, view_.left + 250, link.bottom + 3};
    EXPECT_EQ(Screenshot(display_).Count(band, Red), 0);

    const int y = (link.top + link.bottom) / 2;
    Move(link.right + 100, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string offLink = x_.CursorName();
    EXPECT_NE(offLink, "pointer");

    Move((link.left + link.right) / 2, y);
    EXPECT_TRUE(WaitFor([&] { return Screenshot(display_).Count(band, Red) > 10; })) << "the link did not turn red";
    EXPECT_TRUE(WaitFor([&] { return x_.CursorName() == "pointer"; })) << "cursor: " << x_.CursorName();
    // Only the hovered link is hot: the other lines stay black.
    const RECT rest{view_.left, link.bottom + 3, view_.right, view_.bottom};
    EXPECT_EQ(Screenshot(display_).Count(rest, Red), 0);
    if (const char* path = std::getenv("ORVANTO_SCREENSHOT")) {
        const RECT dialog{std::max(0, int(dialogOrigin_.x) - 12), std::max(0, int(dialogOrigin_.y) - 60),
                          dialogOrigin_.x + 495, dialogOrigin_.y + 337};
        Screenshot(display_).WritePng(path, dialog);
    }

    Move(link.right + 100, y);
    EXPECT_TRUE(WaitFor([&] { return Screenshot(display_).Count(band, Red) == 0; })) << "the link stayed red";
    EXPECT_TRUE(WaitFor([&] { return x_.CursorName() == offLink; })) << "cursor: " << x_.CursorName();

    Key("Escape");
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
}

TEST_F(Program, OkAndCancelButtonsEndTheProgramCleanly)
{
    ClickControl(IDOK);
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    TearDown();
    SetUp();
    ClickControl(IDCANCEL);
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
}

TEST_F(Program, EnterEscapeAndClosingTheWindowEndTheProgramCleanly)
{
    Key("Return");
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    TearDown();
    SetUp();
    Key("Escape");
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    TearDown();
    SetUp();
    x_.Close(window_);
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
}

TEST_F(Program, TheSystemMenuOpensTheAboutBoxAndClosesTheDialog)
{
    // F10 is the desktop's key for it; Alt+Space where no window manager takes it first.
    bool first = true;
    for (const char* menuKey : {"alt+space", "F10"}) {
        SCOPED_TRACE(menuKey);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        Key(menuKey);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Key("Down Return");
        ASSERT_TRUE(WaitFor([&] { return FindWindow("^About Orvanto2$") != 0; })) << "no About box";
        Key("Return");
        EXPECT_TRUE(WaitFor([&] { return FindWindow("^About Orvanto2$") == 0; })) << "the About box stayed";
        EXPECT_EQ(waitpid(pid_, nullptr, WNOHANG), 0) << "the program ended with the About box";

        Key(menuKey);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Key("Return");
        EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    }
}

TEST_F(Program, TheViewFillsThePlaceholderInsideItsFrame)
{
    // Base units 6 x 13: the placeholder is 357 x 302 pixels, its frame one pixel of each side.
    EXPECT_EQ(view_.right - view_.left, 355);
    EXPECT_EQ(view_.bottom - view_.top, 300);
    const RECT placeholder = MainDialogItemRect(IDC_PLACEHOLDER);
    EXPECT_EQ(placeholder.right - placeholder.left, 357);
    EXPECT_EQ(placeholder.bottom - placeholder.top, 302);
    Key("Escape");
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
}

class ProgramInTheme : public Program, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        theme_ = GetParam();
        Program::SetUp();
    }
};

COLORREF ColorOf(Rgb c)
{
    return RGB(static_cast<BYTE>(c.r), static_cast<BYTE>(c.g), static_cast<BYTE>(c.b));
}

// The document's background as painted, between the frame and the first line, against the
// dialog's own just outside the view.
TEST_P(ProgramInTheme, BlackTextReadsOnTheDocumentBackground)
{
    Screenshot shot(display_);
    const COLORREF document = ColorOf(shot.At(view_.left + 2, view_.top + 2));
    const COLORREF dialog = ColorOf(shot.At(dialogOrigin_.x + 4, dialogOrigin_.y + 4));
    const double contrast = ContrastRatio(document, RGB(0, 0, 0));
    EXPECT_GE(contrast, 4.5) << std::hex << "document 0x" << document;
    if (ContrastRatio(dialog, RGB(0, 0, 0)) >= 4.5)
        EXPECT_EQ(document, dialog) << std::hex << "a light theme keeps its own face colour, 0x" << dialog;
    else
        EXPECT_EQ(document, RGB(0xC0, 0xC0, 0xC0)) << std::hex << "dialog 0x" << dialog;
    Key("Escape");
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(Themes, ProgramInTheme,
                         ::testing::Values("Adwaita", "Adwaita:dark", "HighContrast", "HighContrastInverse"));
