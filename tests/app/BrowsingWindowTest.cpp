// The program given a file of a folder of linked documents, on an X server of the test's own:
// links followed in the same window, Back and Forward with the scroll position, a new window
// for Ctrl+click, the view's background, and wheel steps of text lines.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ProgramScreen.h"
#include "tests/support/XSession.h"

// POSIX leaves it to the program to declare this; Start copies it into the child's environment.
extern char** environ;

namespace {

using std::chrono::milliseconds;

// The bounds take in the solid part of a glyph but not its smoothed edges: pure blue is 0,0,255,
// while a half blend with white, 128,128,255, fails on red and green.
bool Blue(Rgb c)
{
    return c.b > 200 && c.r < 70 && c.g < 70;
}
// The lower bound for green is needed because HTML's green is 0,128,0 and would fail a limit of
// 200.
bool Green(Rgb c)
{
    return c.g > 100 && c.r < 50 && c.b < 50;
}
// The red this asks for is what Blue rules out, so no pixel counts as both.
bool Fuchsia(Rgb c)
{
    return c.r > 200 && c.b > 200 && c.g < 70;
}

// The space and the two UTF-8 bytes make the link test cover names that are not plain ASCII. The
// dot ends the last hex escape; a hex digit in its place would be read as part of it.
const char kSecond[] = "Zweite Seite \xC3\xBC.markup";

// Forty short lines with one big blue line among the first shown, so that scrolling moves it.
std::string LongDocument(const char* color)
{
    std::string markup;
    // Ten short lines come before the marked one and 29 after it. The tests scroll by three
    // notches and need the marked line still in view afterwards.
    for (int i = 0; i < 40; ++i)
        markup += i == 10 ? std::string("<font size=6 color=") + color + ">Marked line</font><br>" : "line<br>";
    return markup;
}

// Runs the program as a child process and judges it from outside: windows by their captions,
// contents by colours in screenshots. Start sets pid_, window_ and view_, on which the other
// helpers rely, so it comes first. As pid_ holds a single process, a test that starts the program
// again must first have seen the last run end and have reaped it.
class BrowsingWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr) << "no X display; run under with-xvfb.sh";
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/browsing-window-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // The documents lie one level down so that the link to ../top.markup still ends inside the
        // test's own folder. Write makes no folders, so this comes before it.
        ASSERT_EQ(mkdir((dir_ + "/docs").c_str(), 0755), 0);
        // The start: one big line a link, each of a kind.
        Write(dir_ + "/docs/start.markup",
              "<font size=6><a href=\"Zweite Seite \xC3\xBC.markup\">Second</a><br>"
              "<a href=\"../top.markup\">Top</a><br>"
              "<a href=\"file://" + dir_ + "/docs/third.markup#part\">Third</a></font>");
        Write(dir_ + "/docs/" + kSecond, LongDocument("blue"));
        Write(dir_ + "/top.markup", "<font size=6 color=green>Top of the folder</font>");
        Write(dir_ + "/docs/third.markup", "<font size=6 color=fuchsia>Third</font>");
    }

    // GoogleTest calls this after a failed assertion too, even one in SetUp, so the display and
    // the process are checked before use.
    void TearDown() override
    {
        // Ctrl+click can leave a second window that window_ does not know, hence the search by
        // caption. A run that shows another document is ended by the kill below.
        for (XSession::Window window : {x_.FindShown("start.markup - Orvanto"), x_.FindShown(Caption(kSecond))}) {
            if (window)
                x_.Close(window);
        }
        // With WNOHANG, waitpid gives 0 while the child still runs; if it has ended, the same call
        // reaps it. The test for pid_ > 0 matters, as kill with 0 would signal the test's own
        // process group.
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (display_)
            XCloseDisplay(display_);
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    static std::string Caption(const std::string& name) { return name + " - Orvanto"; }

    static void Write(const std::string& path, const std::string& bytes)
    {
        // The temporary stream is flushed and closed at the end of this statement, so the bytes
        // are in the file when Write returns. The folder must exist already.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Runs the program with the path as its one argument, or with none if the path is empty, then
    // waits for the window and for its view. A failed ASSERT in here leaves only Start, not the
    // test that called it.
    void Start(const std::string& path, const std::string& caption, std::vector<std::string> environment = {})
    {
        XSession::MovePointer(1000, 740);
        // The window's size is the test's own, not one a test before it left.
        environment.push_back("XDG_CONFIG_HOME=" + dir_ + "/config-" + std::to_string(++runs_));
        // The order decides which value wins, since glibc's getenv returns the first entry of a
        // name. The caller's entries come first, then the folder for this run, then the inherited
        // ones. The test of the kept size relies on this to share one config folder between runs.
        for (char** variable = environ; *variable; ++variable)
            environment.emplace_back(*variable);
        // The pointers are collected only now that the environment has stopped growing; another
        // push could move the strings and leave them dangling.
        std::vector<char*> envp;
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::vector<char*> argv{const_cast<char*>(ORVANTO2_PROGRAM)};
        if (!path.empty())
            argv.push_back(const_cast<char*>(path.c_str()));
        argv.push_back(nullptr);
        // posix_spawn returns the error number itself, with 0 for success. Both arrays have to end
        // in a null pointer.
        ASSERT_EQ(posix_spawn(&pid_, ORVANTO2_PROGRAM, nullptr, nullptr, argv.data(), envp.data()), 0);
        ASSERT_TRUE(WaitFor([&] { return (window_ = x_.FindShown(caption)) != 0; }, milliseconds(20000)))
            << "no window titled '" << caption << "'";
        // A long file is laid out before the first paint, the more slowly in a sanitizer's build.
        ASSERT_TRUE(WaitFor([&] { return FindView(); }, milliseconds(150000))) << "the view did not show";
    }

    bool FindView()
    {
        // The :: is needed because the member hides the free function of the same name. On a miss
        // view_ and dialogOrigin_ keep their last values, so this can be polled until the view
        // appears.
        const std::optional<ViewOnScreen> found = ::FindView(Screenshot(display_));
        if (found) {
            view_ = found->client;
            dialogOrigin_ = found->dialogOrigin;
        }
        return found.has_value();
    }

    // The lines of the colour in the view, left of its scroll bar.
    std::vector<RECT> Lines(const ColorTest& test)
    {
        // Uses the view_ of the last FindView that succeeded, so after a resize FindView must run
        // again before the lines can be relied on.
        return LinesOf(Screenshot(display_), RECT{view_.left, view_.top, view_.right - 20, view_.bottom}, test);
    }

    // The screen row where the topmost line of the colour begins, or -1 if none is in view.
    // Callers therefore read > 0 as shown and < 0 as absent or scrolled out, and a smaller
    // positive value as scrolled down.
    int TopOf(const ColorTest& test)
    {
        const std::vector<RECT> lines = Lines(test);
        return lines.empty() ? -1 : static_cast<int>(lines.front().top);
    }

    bool Shows(const std::string& caption) { return x_.FindShown(caption) != 0; }

    // Clicks the middle of the start document's link line (0 to 2), with keys held if given.
    void ClickLink(int line, const std::string& keys = "")
    {
        const std::vector<RECT> lines = Lines(Ink);
        // The count also proves that the start document is the one drawn, before a line is picked
        // by its index.
        ASSERT_EQ(lines.size(), 3u) << "not the start document's three links";
        const RECT& link = lines[static_cast<size_t>(line)];
        XSession::MovePointer((link.left + link.right) / 2, (link.top + link.bottom) / 2);
        std::this_thread::sleep_for(milliseconds(300));
        if (keys.empty()) {
            XSession::ClickPointer();
        } else {
            // One xdotool call holds the key down around the click and lets it go again, so that
            // no modifier stays pressed for the next step.
            Shell("xdotool keydown " + keys + " click 1 keyup " + keys);
        }
    }

    static void Shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

    SIZE WindowSize(XSession::Window window)
    {
        XWindowAttributes attributes;
        XGetWindowAttributes(display_, window, &attributes);
        return SIZE{attributes.width, attributes.height};
    }

    // Clears pid_ once the process has ended, so that TearDown neither waits for nor signals a
    // number the system may have given away again. If it has not ended, pid_ stays and TearDown
    // kills it.
    std::optional<int> WaitForExit()
    {
        const std::optional<int> status = ::WaitForExit(pid_);
        if (status)
            pid_ = 0;
        return status;
    }

    // A file that does not exist yet gives an empty string, so this can be polled while the
    // program has still to write it.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Notches down from the top of the document. A notch up goes first, which the top leaves
    // without effect: the first smooth scroll event of a device may carry no distance.
    void Scroll(int notches)
    {
        // X sends wheel clicks to the window under the pointer, so the pointer has to be over the
        // view first.
        XSession::MovePointer(view_.left + 50, view_.top + 50);
        // Buttons 4 and 5 are the wheel up and down: Scroll(3) sends one 4 and then three 5s, 30
        // ms apart. The view may move only after this returns, so callers wait for the new
        // position.
        Shell("xdotool click 4 sleep 0.1 click --repeat " + std::to_string(notches) + " --delay 30 5");
    }

    XSession x_;
    Display* display_ = nullptr;
    // The child still to be reaped, or 0 if there is none.
    pid_t pid_ = 0;
    XSession::Window window_ = 0;
    // In screen coordinates, used both to read screenshots and to place the pointer.
    RECT view_{};
    POINT dialogOrigin_{};
    std::string dir_;
    // Counts the starts within one test, which gives each a config folder of its own: config-1,
    // config-2 and so on.
    int runs_ = 0;
};

TEST_F(BrowsingWindow, LinksAreFollowedInPlaceAndBackAndForwardRestoreTheScrollPosition)
{
    Start(dir_ + "/docs/start.markup", "start.markup - Orvanto");
    ClickLink(0);
    ASSERT_TRUE(WaitFor([&] { return Shows(Caption(kSecond)); })) << "the relative link was not followed";
    EXPECT_FALSE(Shows("start.markup - Orvanto"));
    ASSERT_TRUE(WaitFor([&] { return TopOf(Blue) > 0; }));
    const int unscrolled = TopOf(Blue);
    Scroll(3);
    // Both halves are needed: without the first, the -1 of a line that is out of view would pass
    // as a move up.
    ASSERT_TRUE(WaitFor([&] { return TopOf(Blue) > 0 && TopOf(Blue) < unscrolled; })) << "the view did not scroll";
    // The wait above ends at the first movement, perhaps before all three notches are drawn. The
    // pause lets the position settle, since the later rounds compare with it exactly.
    std::this_thread::sleep_for(milliseconds(200));
    const int scrolled = TopOf(Blue);

    // Each way back: the keys, the mouse's back button, the header bar's button.
    const auto goBack = [&](const std::string& how) {
        SCOPED_TRACE(how);
        if (how == "keys") {
            XSession::PressKeys("alt+Left");
        } else if (how == "button 8") {
            XSession::MovePointer(view_.left + 50, view_.top + 50);
            Shell("xdotool click 8");
        } else {
            // Back follows the system menu's button at the start of the header bar.
            XSession::MovePointer(dialogOrigin_.x + 65, dialogOrigin_.y - 25);
            std::this_thread::sleep_for(milliseconds(200));
            XSession::ClickPointer();
        }
        EXPECT_TRUE(WaitFor([&] { return Shows("start.markup - Orvanto"); })) << "not back";
        EXPECT_TRUE(WaitFor([&] { return Lines(Ink).size() == 3; }));
        XSession::MovePointer(view_.left + 50, view_.top + 50);
        XSession::PressKeys("alt+Right");
        EXPECT_TRUE(WaitFor([&] { return Shows(Caption(kSecond)); })) << "not forward again";
        EXPECT_TRUE(WaitFor([&] { return TopOf(Blue) == scrolled; })) << "blue at " << TopOf(Blue) << ", not " << scrolled;
    };
    // Each round ends where it began, on the second page at the scrolled position, so the next can
    // start from there.
    goBack("keys");
    goBack("button 8");
    goBack("header button");

    // The live reload follows the document shown.
    Write(dir_ + "/docs/" + kSecond, LongDocument("green"));
    // The two versions differ only in colour. Green at the old height shows that the reload kept
    // the scroll position, and the absence of blue that the old text is gone.
    EXPECT_TRUE(WaitFor([&] { return TopOf(Green) == scrolled && TopOf(Blue) < 0; }, milliseconds(1500)));
}

TEST_F(BrowsingWindow, ParentFolderAndFileLinksWithAFragmentAreFollowedToo)
{
    Start(dir_ + "/docs/start.markup", "start.markup - Orvanto");
    ClickLink(1);
    ASSERT_TRUE(WaitFor([&] { return Shows("top.markup - Orvanto"); })) << "../ was not followed";
    EXPECT_TRUE(WaitFor([&] { return TopOf(Green) > 0; }));
    XSession::PressKeys("alt+Left");
    // The caption alone is not enough, as ClickLink needs the three lines already drawn.
    ASSERT_TRUE(WaitFor([&] { return Shows("start.markup - Orvanto") && Lines(Ink).size() == 3; }));
    // This link is an absolute file: address ending in #part. The document has no anchor of that
    // name and must open all the same.
    ClickLink(2);
    ASSERT_TRUE(WaitFor([&] { return Shows("third.markup - Orvanto"); })) << "the file: link was not followed";
    EXPECT_TRUE(WaitFor([&] { return TopOf(Fuchsia) > 0; }));
}

TEST_F(BrowsingWindow, AJumpToAnAnchorOfTheDocumentIsGoneBackFromAndForwardToAgain)
{
    std::string html = "<h1><a href=\"#far\">Down</a></h1>";
    for (int i = 0; i < 80; ++i)
        html += "<p>line</p>";
    html += "<h1 id=\"far\"><font color=green>Far</font></h1>";
    // The text after the anchor leaves room to scroll it up into the view, clear of the document's
    // end.
    for (int i = 0; i < 40; ++i)
        html += "<p>line</p>";
    Write(dir_ + "/docs/anchors.html", html);
    Start(dir_ + "/docs/anchors.html", "anchors.html - Orvanto");
    ASSERT_TRUE(WaitFor([&] { return TopOf(Blue) > 0; }));
    const int linkTop = TopOf(Blue);
    // The target has to be out of view at first, or its appearance after the click would prove
    // nothing.
    EXPECT_LT(TopOf(Green), 0);
    const RECT link = Lines(Blue).front();
    XSession::MovePointer((link.left + link.right) / 2, (link.top + link.bottom) / 2);
    std::this_thread::sleep_for(milliseconds(300));
    XSession::ClickPointer();
    ASSERT_TRUE(WaitFor([&] { return TopOf(Green) > 0 && TopOf(Blue) < 0; })) << "not at the anchor";
    const int anchorTop = TopOf(Green);
    XSession::MovePointer(view_.left + 50, view_.top + 50);
    XSession::PressKeys("alt+Left");
    // The caption is the same before and after the jump, so only the positions of the two headings
    // tell the steps apart.
    EXPECT_TRUE(WaitFor([&] { return TopOf(Blue) == linkTop && TopOf(Green) < 0; })) << "not back at the link";
    XSession::PressKeys("alt+Right");
    EXPECT_TRUE(WaitFor([&] { return TopOf(Green) == anchorTop; })) << "not forward at the anchor";
    EXPECT_TRUE(Shows("anchors.html - Orvanto"));
}

TEST_F(BrowsingWindow, CtrlClickOpensTheLinkInASecondWindow)
{
    Start(dir_ + "/docs/start.markup", "start.markup - Orvanto");
    ClickLink(0, "ctrl");
    EXPECT_TRUE(WaitFor([&] { return Shows(Caption(kSecond)); }, milliseconds(15000))) << "no second window";
    // A link opened in place would satisfy the check above as well; the first caption still being
    // there is what tells a second window from a reused one.
    EXPECT_TRUE(Shows("start.markup - Orvanto")) << "the first window did not keep its document";
}

// No pixel of the view but those of the text differs from the document's background, in the
// template's size and in a window twice as large, light and dark.
TEST_F(BrowsingWindow, TheWholeViewIsInTheDocumentsBackground)
{
    Write(dir_ + "/short.markup", "<font color=blue>Short</font>");
    for (const char* theme : {"Adwaita", "Adwaita:dark"}) {
        SCOPED_TRACE(theme);
        Start(dir_ + "/short.markup", "short.markup - Orvanto", {std::string("GTK_THEME=") + theme});
        for (int scale = 1; scale <= 2; ++scale) {
            if (scale == 2) {
                XWindowAttributes attributes;
                XGetWindowAttributes(display_, window_, &attributes);
                Shell("xdotool windowsize " + std::to_string(window_) + " " + std::to_string(attributes.width * 2) +
                      " " + std::to_string(attributes.height * 2));
                // Kept before the wait, because FindView overwrites view_. From a width of 600 the
                // view must pass 900; it need not double exactly, as the frame around it does not
                // grow with it.
                const int width = view_.right - view_.left;
                ASSERT_TRUE(WaitFor([&] { return FindView() && view_.right - view_.left > width * 3 / 2; }));
                std::this_thread::sleep_for(milliseconds(500));
            }
            ASSERT_TRUE(WaitFor([&] { return TopOf(Blue) > 0; }));
            // One screenshot serves the whole comparison, so all pixels come from the same moment.
            const Screenshot shot(display_);
            RECT text = LinesOf(shot, view_, Blue).front();
            // Three pixels more on each side take in the smoothed edges of the letters, which Blue
            // does not count.
            text = RECT{text.left - 3, text.top - 3, text.right + 3, text.bottom + 3};
            // The background is sampled near the corner rather than fixed, so that one test serves
            // the light and the dark theme.
            const Rgb background = shot.At(view_.left + 1, view_.top + 1);
            int others = 0;
            for (int y = view_.top; y < view_.bottom; ++y) {
                for (int x = view_.left; x < view_.right; ++x) {
                    const bool inText = x >= text.left && x < text.right && y >= text.top && y < text.bottom;
                    const Rgb c = shot.At(x, y);
                    if (!inText && (c.r != background.r || c.g != background.g || c.b != background.b))
                        ++others;
                }
            }
            EXPECT_EQ(others, 0) << "scale " << scale << ": pixels off the background "
                                 << background.r << "," << background.g << "," << background.b;
        }
        x_.Close(window_);
        // waitpid returns the pid once the process has ended, and reaps it. The next theme's Start
        // then sets pid_ anew.
        ASSERT_TRUE(WaitFor([&] { return waitpid(pid_, nullptr, WNOHANG) == pid_; }));
        pid_ = 0;
    }
}

// A notch moves by three lines of the base text even where a hundredth of the document is
// hundreds of screens.
TEST_F(BrowsingWindow, AWheelNotchInASixteenMebibyteFileMovesThreeLines)
{
    std::string markup;
    for (int i = 0; i < 8; ++i)
        markup += "line<br>";
    markup += "<font color=blue>Marked</font><br>";
    // The shift binds before the comparison, so the limit is 16 * 1048576 = 16777216 bytes, passed
    // by at most seven as each step adds eight.
    while (markup.size() < 16u << 20)
        markup += "line<br>";
    Write(dir_ + "/big.markup", markup);
    Start(dir_ + "/big.markup", "big.markup - Orvanto");
    ASSERT_TRUE(WaitFor([&] { return TopOf(Blue) > 0; }, milliseconds(150000)));
    const std::vector<RECT> lines = Lines(Ink);
    ASSERT_GE(lines.size(), 3u);
    // Both lines hold the same word, so the distance between the tops of their ink is the full
    // line height.
    const int pitch = static_cast<int>(lines[2].top - lines[1].top);
    const int before = TopOf(Blue);
    Scroll(1);
    EXPECT_TRUE(WaitFor([&] { return TopOf(Blue) == before - 3 * pitch; }))
        << "blue at " << TopOf(Blue) << ", was " << before << ", lines " << pitch << " apart";
}

TEST_F(BrowsingWindow, CtrlOOpensAChosenFileInTheWindowAndShownFilesGoToTheRecentOnes)
{
    // Puts the list of recent files in the test's folder, where it can be read below and the
    // user's own list stays untouched.
    const std::string data = "XDG_DATA_HOME=" + dir_ + "/data";
    // The chooser keeps its own settings in memory, not in the desktop's.
    Start(dir_ + "/docs/start.markup", "start.markup - Orvanto", {data, "GSETTINGS_BACKEND=memory"});
    XSession::MovePointer(view_.left + 50, view_.top + 50);
    XSession::PressKeys("ctrl+o");
    XSession::Window chooser = 0;
    ASSERT_TRUE(WaitFor([&] { return (chooser = x_.FindShown("Open Document")) != 0; })) << "no file chooser";
    // It starts in the shown document's folder: a name alone is enough.
    int x = 0;
    int y = 0;
    XSession::Window child = 0;
    // Asks for the chooser's corner in screen coordinates, since a window's own x and y are
    // relative to its parent, which may be a window manager's frame. The call demands child, but
    // it is not used.
    XTranslateCoordinates(display_, chooser, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    const SIZE size = WindowSize(chooser);
    // Aims at the chooser's middle, held to at most 1000,700: a middle at x 1100 becomes 1000.
    XSession::MovePointer(std::min(1000, x + size.cx / 2), std::min(700, y + size.cy / 2));
    std::this_thread::sleep_for(milliseconds(500));
    // In GTK's file chooser Ctrl+L opens the field for typing a location.
    XSession::PressKeys("ctrl+l");
    std::this_thread::sleep_for(milliseconds(500));
    Shell("xdotool type --delay 80 third.markup");
    std::this_thread::sleep_for(milliseconds(300));
    XSession::PressKeys("Return");
    EXPECT_TRUE(WaitFor([&] { return Shows("third.markup - Orvanto"); })) << "the chosen file is not shown";
    EXPECT_TRUE(WaitFor([&] { return TopOf(Fuchsia) > 0; }));
    // Back leads to where the file was opened from.
    XSession::MovePointer(view_.left + 50, view_.top + 50);
    XSession::PressKeys("alt+Left");
    EXPECT_TRUE(WaitFor([&] { return Shows("start.markup - Orvanto"); }));

    const std::string recent = dir_ + "/data/recently-used.xbel";
    // Looks for the file named at the start as well as the chosen one. The folder's name needs no
    // escaping in a URI, so a plain text search finds both.
    EXPECT_TRUE(WaitFor([&] {
        const std::string list = Read(recent);
        return list.find("file://" + dir_ + "/docs/start.markup") != std::string::npos &&
               list.find("file://" + dir_ + "/docs/third.markup") != std::string::npos;
    })) << Read(recent);
}

TEST_F(BrowsingWindow, TheFilesWindowKeepsItsSizeForTheNextRunAndCtrlWClosesIt)
{
    // Passed to each Start here, this goes ahead of the fresh folder Start adds, so all the runs
    // share one set of settings.
    const std::string config = "XDG_CONFIG_HOME=" + dir_ + "/config";
    const std::string file = dir_ + "/docs/third.markup";
    Start(file, "third.markup - Orvanto", {config});
    // Nothing is stored yet, so this is the template's own size, to which the later runs are
    // compared.
    const SIZE initial = WindowSize(window_);
    const SIZE larger{initial.cx + 200, initial.cy + 100};
    Shell("xdotool windowsize " + std::to_string(window_) + " " + std::to_string(larger.cx) + " " +
          std::to_string(larger.cy));
    ASSERT_TRUE(WaitFor([&] { return FindView() && WindowSize(window_).cx == larger.cx; }));
    std::this_thread::sleep_for(milliseconds(300));
    XSession::MovePointer(view_.left + 50, view_.top + 50);
    XSession::PressKeys("ctrl+w");
    // Waiting for the exit also gives the program time to store its size before the next run reads
    // it.
    ASSERT_EQ(WaitForExit(), std::optional<int>(0)) << "Ctrl+W did not close the window";

    Start(file, "third.markup - Orvanto", {config});
    EXPECT_TRUE(WaitFor([&] {
        const SIZE now = WindowSize(window_);
        return now.cx == larger.cx && now.cy == larger.cy;
    })) << "the size of the last run was not kept";
    // The children follow the kept size, as after a resize.
    EXPECT_TRUE(WaitFor([&] { return FindView() && view_.right - view_.left > 500; }));
    x_.Close(window_);
    ASSERT_EQ(WaitForExit(), std::optional<int>(0));

    // The demonstration keeps its template's size.
    Start("", "Orvanto", {config});
    // A fixed pause rather than a wait for the size: the right size may be there at once, and a
    // wait would then miss a late change to the kept one.
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_EQ(WindowSize(window_).cx, initial.cx);
    EXPECT_EQ(WindowSize(window_).cy, initial.cy);
    x_.Close(window_);
    ASSERT_EQ(WaitForExit(), std::optional<int>(0));

    // A broken file is as none.
    Write(dir_ + "/config/orvanto2/settings.ini", "[Window]\nwidth=wide\nheight=\x01\xFF\n[");
    // The broken settings lie in the folder the earlier runs used, so the expected size is that of
    // the first run and not the larger one.
    Start(file, "third.markup - Orvanto", {config});
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_EQ(WindowSize(window_).cx, initial.cx);
    EXPECT_EQ(WindowSize(window_).cy, initial.cy);
}

TEST_F(BrowsingWindow, ALinkToADocumentThatCannotBeReadSaysSoAndKeepsTheShownOne)
{
    Write(dir_ + "/docs/broken.markup", "<font size=6><a href=\"missing.markup\">Missing</a></font>");
    Start(dir_ + "/docs/broken.markup", "broken.markup - Orvanto");
    const std::vector<RECT> lines = Lines(Ink);
    ASSERT_EQ(lines.size(), 1u);
    XSession::MovePointer((lines[0].left + lines[0].right) / 2, (lines[0].top + lines[0].bottom) / 2);
    std::this_thread::sleep_for(milliseconds(300));
    XSession::ClickPointer();
    XSession::Window box = 0;
    ASSERT_TRUE(WaitFor([&] { return (box = x_.FindShown("Orvanto2")) != 0; })) << "no message box";
    x_.Close(box);
    // The box must be gone before the keys below are sent to the document's window.
    EXPECT_TRUE(WaitFor([&] { return x_.FindShown("Orvanto2") == 0; }));
    EXPECT_TRUE(Shows("broken.markup - Orvanto"));
    // Nothing to go back to: the document stays.
    XSession::MovePointer(view_.left + 50, view_.top + 50);
    XSession::PressKeys("alt+Left");
    // Nothing is meant to change here, so there is no event to wait for; the pause gives a wrong
    // step time to show.
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_TRUE(Shows("broken.markup - Orvanto"));
    EXPECT_EQ(Lines(Ink).size(), 1u);
}

}  // namespace
