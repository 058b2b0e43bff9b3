// The program given a file, on an X server of the test's own: the file's markup in the view,
// the caption, reloading when the file changes on disk, and resizing.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "demo/Resource.h"
#include "platform/resources/Resources.h"
#include "tests/app/ProgramScreen.h"
#include "tests/support/XSession.h"

extern char** environ;

namespace {

using std::chrono::milliseconds;

bool Blue(Rgb c)
{
    return c.b > 200 && c.r < 70 && c.g < 70;
}
bool Green(Rgb c)
{
    return c.g > 100 && c.r < 50 && c.b < 50;
}
bool Fuchsia(Rgb c)
{
    return c.r > 200 && c.b > 200 && c.g < 70;
}

void Shell(const std::string& command)
{
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

class FileWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr) << "no X display; run under with-xvfb.sh";
        char pattern[] = "/tmp/file-window-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/doc.markup";
    }

    void TearDown() override
    {
        Stop();
        if (display_)
            XCloseDisplay(display_);
        display_ = nullptr;
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    void Stop()
    {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = 0;
    }

    static void Write(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Writes a whole new file beside the old one and renames it over, as editors save.
    void Replace(const std::string& bytes)
    {
        const std::string temporary = dir_ + "/doc.markup.new";
        Write(temporary, bytes);
        ASSERT_EQ(std::rename(temporary.c_str(), path_.c_str()), 0);
    }

    // Starts the program with the argument, standard input from stdinPath when given, and waits
    // for the dialog with the caption and its view.
    void Start(const std::string& argument, const std::string& caption, const std::string& stdinPath = "")
    {
        // Away from where the view's links will be: a hot link draws an underline of its own.
        XSession::MovePointer(1000, 740);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!stdinPath.empty())
            posix_spawn_file_actions_addopen(&actions, 0, stdinPath.c_str(), O_RDONLY, 0);
        std::vector<char*> argv{const_cast<char*>(ORVANTO2_PROGRAM)};
        if (!argument.empty())
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, ORVANTO2_PROGRAM, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(spawned, 0);
        ASSERT_TRUE(WaitFor([&] { return (window_ = x_.FindShown(caption)) != 0; }, milliseconds(15000)))
            << "no window titled '" << caption << "'";
        ASSERT_TRUE(WaitFor([&] { return FindView(); })) << "the view did not show";
    }

    bool FindView()
    {
        const std::optional<ViewOnScreen> found = ::FindView(Screenshot(display_));
        if (found) {
            view_ = found->client;
            dialogOrigin_ = found->dialogOrigin;
        }
        return found.has_value();
    }

    // The rows of the view left of its scroll bar holding pixels of the colour, as lines.
    std::vector<RECT> Lines(const ColorTest& test)
    {
        return LinesOf(Screenshot(display_), RECT{view_.left, view_.top, view_.right - 20, view_.bottom}, test);
    }

    // The top of the first line of the colour, or -1.
    int TopOf(const ColorTest& test)
    {
        const std::vector<RECT> lines = Lines(test);
        return lines.empty() ? -1 : static_cast<int>(lines.front().top);
    }

    std::optional<int> WaitForExit()
    {
        const std::optional<int> status = ::WaitForExit(pid_);
        if (status)
            pid_ = 0;
        return status;
    }

    SIZE WindowSize()
    {
        XWindowAttributes attributes;
        XGetWindowAttributes(display_, window_, &attributes);
        return SIZE{attributes.width, attributes.height};
    }

    void Resize(int width, int height)
    {
        Shell("xdotool windowsize " + std::to_string(window_) + " " + std::to_string(width) + " " +
              std::to_string(height));
    }

    // Drags uri from a file manager's window below the dialog onto the view and drops it there.
    void Drag(const std::string& uri)
    {
        const int fromX = 650;
        const int fromY = 550;
        pid_t source = 0;
        char* argv[] = {const_cast<char*>(DRAG_SOURCE_PROGRAM), const_cast<char*>("600"), const_cast<char*>("500"),
                        const_cast<char*>(uri.c_str()), nullptr};
        ASSERT_EQ(posix_spawn(&source, DRAG_SOURCE_PROGRAM, nullptr, nullptr, argv, environ), 0);
        ASSERT_TRUE(WaitFor([&] { return x_.FindShown("drag source") != 0; }));
        const int toX = (view_.left + view_.right) / 2;
        const int toY = (view_.top + view_.bottom) / 2;
        XSession::MovePointer(fromX, fromY);
        std::this_thread::sleep_for(milliseconds(200));
        Shell("xdotool mousedown 1");
        for (int step = 1; step <= 20; ++step) {
            XSession::MovePointer(fromX + (toX - fromX) * step / 20, fromY + (toY - fromY) * step / 20);
            std::this_thread::sleep_for(milliseconds(30));
        }
        std::this_thread::sleep_for(milliseconds(300));
        Shell("xdotool mouseup 1");
        int status = 0;
        EXPECT_TRUE(WaitFor([&] { return waitpid(source, &status, WNOHANG) == source; })) << "the drag did not end";
        if (waitpid(source, &status, WNOHANG) == 0) {
            kill(source, SIGKILL);
            waitpid(source, &status, 0);
        }
    }

    XSession x_;
    Display* display_ = nullptr;
    pid_t pid_ = 0;
    XSession::Window window_ = 0;
    RECT view_{};
    POINT dialogOrigin_{};
    std::string dir_;
    std::string path_;
};

// Two big lines: plain text, then a link.
const char kTwoLines[] = "<font size=6>Plain text</font><br><a href=www.example.com><font size=6>A link</font></a>";

// Forty short lines with one big line of the colour among the first shown, so that scrolling
// moves it.
std::string LongDocument(const char* color)
{
    std::string markup;
    for (int i = 0; i < 40; ++i)
        markup += i == 10 ? std::string("<font size=6 color=") + color + ">Marked line</font><br>" : "line<br>";
    return markup;
}

// What a clipboard client reads from the X selection ("primary" or "clipboard").
std::string SelectionText(const std::string& selection)
{
    std::string text;
    FILE* pipe = popen(("timeout 5 xclip -o -selection " + selection + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return text;
    char buffer[1024];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    pclose(pipe);
    return text;
}

}  // namespace

TEST_F(FileWindow, AFilesTextIsSelectedByDragDoubleClickAndCtrlAAndCopiedAsUtf8)
{
    // Windows-1252 bytes: the selection comes out as UTF-8 all the same.
    Write(path_, "<font size=6>alpha b\xe9ta<br>gamma <a href=www.example.com>delta</a> epsilon<br>zeta eta</font>");
    Start(path_, "doc.markup - Orvanto");
    const std::vector<RECT> lines = Lines([](Rgb c) { return Ink(c) || Red(c); });
    ASSERT_EQ(lines.size(), 3u) << "not the file's three lines";
    const std::string all = "alpha b\xc3\xa9ta\ngamma delta epsilon\nzeta eta";
    // From before the first line's text to past the third's: exactly those three lines.
    XSession::MovePointer(view_.left + 2, (lines[0].top + lines[0].bottom) / 2);
    Shell("xdotool mousedown 1");
    for (int step = 1; step <= 5; ++step) {
        XSession::MovePointer(view_.left + 2 + step * 40, (lines[0].top + lines[0].bottom) / 2 + step * 10);
        std::this_thread::sleep_for(milliseconds(30));
    }
    XSession::MovePointer(view_.right - 30, (lines[2].top + lines[2].bottom) / 2);
    std::this_thread::sleep_for(milliseconds(100));
    Shell("xdotool mouseup 1");
    EXPECT_TRUE(WaitFor([&] { return SelectionText("primary") == all; })) << "PRIMARY: " << SelectionText("primary");
    EXPECT_NE(SelectionText("clipboard"), all);
    Shell("xdotool key ctrl+c");
    EXPECT_TRUE(WaitFor([&] { return SelectionText("clipboard") == all; }))
        << "CLIPBOARD: " << SelectionText("clipboard");

    // A double click on the second line's first word selects it; Ctrl+A everything.
    XSession::MovePointer(lines[1].left + 12, (lines[1].top + lines[1].bottom) / 2);
    Shell("xdotool click --repeat 2 --delay 60 1");
    EXPECT_TRUE(WaitFor([&] { return SelectionText("primary") == "gamma"; })) << "PRIMARY: " << SelectionText("primary");
    Shell("xdotool key ctrl+a");
    EXPECT_TRUE(WaitFor([&] { return SelectionText("primary") == all; })) << "PRIMARY: " << SelectionText("primary");

    // Shift with the moving keys carries the end a click placed: here the start of the text.
    XSession::MovePointer(view_.left + 2, (lines[0].top + lines[0].bottom) / 2);
    Shell("xdotool click 1");
    const std::pair<const char*, const char*> steps[] = {
        {"shift+End", "alpha b\xc3\xa9ta"},
        {"shift+Down shift+Home", "alpha b\xc3\xa9ta\n"},
        {"shift+Right shift+Right shift+Right shift+Right shift+Right", "alpha b\xc3\xa9ta\ngamma"},
        {"shift+Left", "alpha b\xc3\xa9ta\ngamm"},
        {"shift+Next", all.c_str()},
        {"shift+Prior shift+Right shift+Right", "al"},
    };
    for (const auto& [keys, selected] : steps) {
        Shell(std::string("xdotool key ") + keys);
        EXPECT_TRUE(WaitFor([&, s = std::string(selected)] { return SelectionText("primary") == s; }))
            << keys << ": PRIMARY " << SelectionText("primary");
    }

    x_.Close(window_);
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
}

TEST_F(FileWindow, ATripleClickSelectsItsLineAndTheNextPressStartsAnew)
{
    Write(path_, "<font size=6>alpha b\xe9ta<br>gamma <a href=www.example.com>delta</a> epsilon<br>zeta eta</font>");
    Start(path_, "doc.markup - Orvanto");
    const std::vector<RECT> lines = Lines([](Rgb c) { return Ink(c) || Red(c); });
    ASSERT_EQ(lines.size(), 3u) << "not the file's three lines";
    // On the second line's first word: the line, its link's text with it and no line end.
    XSession::MovePointer(lines[1].left + 12, (lines[1].top + lines[1].bottom) / 2);
    Shell("xdotool click --repeat 3 --delay 60 1");
    EXPECT_TRUE(WaitFor([&] { return SelectionText("primary") == "gamma delta epsilon"; }))
        << "PRIMARY: " << SelectionText("primary");
    // A fourth press counts as a first: a fifth makes the double click's word.
    Shell("xdotool click --repeat 2 --delay 60 1");
    EXPECT_TRUE(WaitFor([&] { return SelectionText("primary") == "gamma"; })) << "PRIMARY: " << SelectionText("primary");
    // On the first line, whose "\xe9" comes out as UTF-8, past the double-click time.
    std::this_thread::sleep_for(milliseconds(1000));
    XSession::MovePointer(lines[0].left + 12, (lines[0].top + lines[0].bottom) / 2);
    Shell("xdotool click --repeat 3 --delay 60 1");
    EXPECT_TRUE(WaitFor([&] { return SelectionText("primary") == "alpha b\xc3\xa9ta"; }))
        << "PRIMARY: " << SelectionText("primary");
    x_.Close(window_);
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
}

TEST_F(FileWindow, TheFilesMarkupIsDrawnUnderItsNameAndItsLinkHoversRedWithTheHand)
{
    Write(path_, kTwoLines);
    Start(path_, "doc.markup - Orvanto");
    const std::vector<RECT> lines = Lines([](Rgb c) { return Ink(c) || Red(c); });
    ASSERT_EQ(lines.size(), 2u) << "not the file's two lines";
    EXPECT_EQ(Lines(Red).size(), 0u);

    const RECT link = lines[1];
    const int y = (link.top + link.bottom) / 2;
    XSession::MovePointer(link.right + 60, y);
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_NE(x_.CursorName(), "pointer");
    XSession::MovePointer((link.left + link.right) / 2, y);
    EXPECT_TRUE(WaitFor([&] { return !Lines(Red).empty(); })) << "the link did not turn red";
    EXPECT_TRUE(WaitFor([&] { return x_.CursorName() == "pointer"; })) << "cursor: " << x_.CursorName();
    // The plain line stays black; the red is the link's text and its underline.
    EXPECT_EQ(TopOf(Red), link.top);
    EXPECT_GT(Lines(Red).back().bottom, link.bottom) << "no underline";

    x_.Close(window_);
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
}

TEST_F(FileWindow, StandardInputIsShownUnderItsOwnName)
{
    Write(path_, kTwoLines);
    Start("-", "Standard input - Orvanto", path_);
    EXPECT_EQ(Lines([](Rgb c) { return Ink(c) || Red(c); }).size(), 2u);
}

TEST_F(FileWindow, RewritingOrReplacingTheFileShowsTheNewTextWithTheScrollPositionKept)
{
    Write(path_, LongDocument("blue"));
    Start(path_, "doc.markup - Orvanto");
    const int unscrolled = TopOf(Blue);
    ASSERT_GT(unscrolled, 0) << "the marked line is not shown";
    XSession::MovePointer(view_.left + 50, view_.top + 50);
    // A notch is three lines of text: one keeps the marked line in view. The notch up, which the
    // top leaves without effect, goes first: a device's first smooth scroll event may carry no
    // distance.
    Shell("xdotool click 4 sleep 0.1 click 5");
    ASSERT_TRUE(WaitFor([&] { return TopOf(Blue) > 0 && TopOf(Blue) < unscrolled; })) << "the view did not scroll";
    std::this_thread::sleep_for(milliseconds(200));
    const int scrolled = TopOf(Blue);

    // Written in place, then replaced by rename: each within a second, at the same place.
    Write(path_, LongDocument("green"));
    EXPECT_TRUE(WaitFor([&] { return TopOf(Green) == scrolled && TopOf(Blue) < 0; }, milliseconds(1000)))
        << "rewritten: green at " << TopOf(Green) << ", expected " << scrolled;
    Replace(LongDocument("fuchsia"));
    EXPECT_TRUE(WaitFor([&] { return TopOf(Fuchsia) == scrolled && TopOf(Green) < 0; }, milliseconds(1000)))
        << "replaced: fuchsia at " << TopOf(Fuchsia) << ", expected " << scrolled;

    // A file that disappears leaves its last markup.
    ASSERT_EQ(unlink(path_.c_str()), 0);
    std::this_thread::sleep_for(milliseconds(600));
    EXPECT_EQ(TopOf(Fuchsia), scrolled);

    // Back as a short document: the scroll position is clamped to it, which shows it whole.
    Write(path_, "<font size=6 color=green>Short</font>");
    EXPECT_TRUE(WaitFor([&] { return TopOf(Green) > 0 && TopOf(Fuchsia) < 0; }, milliseconds(1000)))
        << "the short document is not shown";
    EXPECT_TRUE(WaitFor([&] { return Lines(Ink).empty(); }, milliseconds(1000)));
}

// Rewritten ten times a second the file never settles: the view follows it all the same. Each
// version has another number of lines, so that a reload shows as a change of that number.
TEST_F(FileWindow, AFileThatKeepsChangingIsShownAgainWhileItChanges)
{
    const auto version = [](int i) {
        std::string markup;
        for (int line = 0; line <= i % 7; ++line)
            markup += "<font size=5>Line</font><br>";
        return markup;
    };
    Write(path_, version(0));
    Start(path_, "doc.markup - Orvanto");
    ASSERT_EQ(Lines(Ink).size(), 1u);
    std::thread writer([&] {
        for (int i = 1; i <= 30; ++i) {
            Write(path_, version(i));
            std::this_thread::sleep_for(milliseconds(100));
        }
    });
    int changes = 0;
    size_t shown = 1;
    const auto end = std::chrono::steady_clock::now() + milliseconds(2900);
    while (std::chrono::steady_clock::now() < end) {
        const size_t lines = Lines(Ink).size();
        if (lines != shown) {
            ++changes;
            shown = lines;
        }
        std::this_thread::sleep_for(milliseconds(20));
    }
    writer.join();
    EXPECT_GE(changes, 2) << "the view was not shown again while the file kept changing";
    // Once it settles, the last version.
    EXPECT_TRUE(WaitFor([&] { return Lines(Ink).size() == static_cast<size_t>(30 % 7 + 1); }, milliseconds(1500)));
}

TEST_F(FileWindow, ResizingGrowsTheViewLaysItOutAgainAndKeepsTheButtonsAtTheTopRight)
{
    // One sentence that wraps in the template's view but fits a view 400 pixels wider.
    Write(path_, "<font size=5>The quick brown fox jumps over the lazy dog once more</font>");
    Start(path_, "doc.markup - Orvanto");
    ASSERT_EQ(Lines(Ink).size(), 2u) << "the sentence should wrap at the template's width";
    const RECT before = view_;
    const SIZE size = WindowSize();

    Resize(size.cx + 400, size.cy + 100);
    ASSERT_TRUE(WaitFor([&] { return FindView() && view_.right - view_.left == before.right - before.left + 400; }))
        << "view width " << view_.right - view_.left;
    EXPECT_EQ(view_.bottom - view_.top, before.bottom - before.top + 100);
    EXPECT_EQ(view_.left, before.left);
    EXPECT_EQ(view_.top, before.top);
    EXPECT_TRUE(WaitFor([&] { return Lines(Ink).size() == 1; })) << "laid out again: " << Lines(Ink).size() << " lines";

    // Not below the template's size.
    Resize(size.cx - 100, size.cy - 100);
    EXPECT_TRUE(WaitFor([&] { return FindView() && view_.right - view_.left == before.right - before.left; }))
        << "view width " << view_.right - view_.left;
    std::this_thread::sleep_for(milliseconds(300));
    ASSERT_TRUE(FindView());
    EXPECT_EQ(view_.bottom - view_.top, before.bottom - before.top);
    EXPECT_TRUE(WaitFor([&] { return Lines(Ink).size() == 2; }));

    // OK is still at the top right: clicking where it moved to ends the program.
    Resize(size.cx + 200, size.cy);
    ASSERT_TRUE(WaitFor([&] { return FindView() && view_.right - view_.left == before.right - before.left + 200; }));
    const RECT ok = MainDialogItemRect(IDOK);
    XSession::MovePointer(dialogOrigin_.x + 200 + (ok.left + ok.right) / 2, dialogOrigin_.y + (ok.top + ok.bottom) / 2);
    XSession::ClickPointer();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
}

TEST_F(FileWindow, AFileDroppedOntoTheViewIsShownAndFollowed)
{
    Write(path_, "<font size=6>First</font>");
    const std::string dropped = dir_ + "/dropped.markup";
    Write(dropped, "<font size=6 color=blue>Dropped</font>");
    Start(path_, "doc.markup - Orvanto");

    // A folder cannot be read: a message box says so and the view keeps its file.
    Drag("file://" + dir_);
    XSession::Window box = 0;
    EXPECT_TRUE(WaitFor([&] { return (box = x_.FindShown("Orvanto2")) != 0; })) << "no message box";
    x_.Close(box);
    EXPECT_TRUE(WaitFor([&] { return x_.FindShown("Orvanto2") == 0; }));
    EXPECT_NE(x_.FindShown("doc.markup - Orvanto"), 0u);

    Drag("file://" + dropped);
    EXPECT_TRUE(WaitFor([&] { return x_.FindShown("dropped.markup - Orvanto") != 0; })) << "the caption did not change";
    EXPECT_TRUE(WaitFor([&] { return TopOf(Blue) > 0 && Lines(Ink).empty(); })) << "the dropped file is not shown";

    // The dropped file is the one followed now.
    Write(path_, "<font size=6 color=fuchsia>Old</font>");
    Write(dropped, "<font size=6 color=green>Changed</font>");
    EXPECT_TRUE(WaitFor([&] { return TopOf(Green) > 0; }, milliseconds(1000)));
    EXPECT_LT(TopOf(Fuchsia), 0);
}

// Put where the file was or dropped onto the view, a FIFO that no one writes or a device that
// never ends holds nothing up: it is refused, the view keeps its markup, and Escape still ends the
// program at once.
TEST_F(FileWindow, AFileThatIsNoDocumentNeverHoldsTheWindowUp)
{
    struct Case {
        const char* what;
        bool dropped;
    };
    const Case cases[] = {{"fifo", false}, {"/dev/zero", false}, {"fifo", true}, {"/dev/zero", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.dropped ? " dropped" : " moved over the file"));
        Write(path_, "<font size=6 color=blue>Kept</font>");
        Start(path_, "doc.markup - Orvanto");
        ASSERT_GT(TopOf(Blue), 0);
        const std::string made = dir_ + "/no-document";
        if (std::string(c.what) == "fifo")
            ASSERT_EQ(mkfifo(made.c_str(), 0600), 0);
        else
            ASSERT_EQ(symlink(c.what, made.c_str()), 0);
        if (c.dropped) {
            Drag("file://" + made);
            XSession::Window box = 0;
            ASSERT_TRUE(WaitFor([&] { return (box = x_.FindShown("Orvanto2")) != 0; }, milliseconds(3000)))
                << "no message box";
            x_.Close(box);
            EXPECT_TRUE(WaitFor([&] { return x_.FindShown("Orvanto2") == 0; }));
            std::remove(made.c_str());
        } else {
            ASSERT_EQ(std::rename(made.c_str(), path_.c_str()), 0);
            // Past the reload's wait.
            std::this_thread::sleep_for(milliseconds(800));
        }
        ASSERT_TRUE(WaitFor([&] { return FindView() && TopOf(Blue) > 0; })) << "the markup was not kept";
        XSession::MovePointer(view_.left + 20, view_.bottom - 20);
        Shell("xdotool key Escape");
        const bool ended = WaitFor([&] { return waitpid(pid_, nullptr, WNOHANG) == pid_; }, milliseconds(1000));
        EXPECT_TRUE(ended) << "Escape did not end the program within a second";
        if (ended)
            pid_ = 0;
        Stop();
        std::remove(path_.c_str());
    }
}

TEST_F(FileWindow, WithoutAFileTheDialogKeepsItsSize)
{
    Start("", "Orvanto");
    const SIZE size = WindowSize();
    const RECT before = view_;
    Resize(size.cx + 300, size.cy + 100);
    std::this_thread::sleep_for(milliseconds(500));
    ASSERT_TRUE(FindView());
    EXPECT_EQ(view_.right - view_.left, before.right - before.left);
    EXPECT_EQ(view_.bottom - view_.top, before.bottom - before.top);
}

TEST_F(FileWindow, CtrlPOpensThePrintDialogForAFileAndNothingForTheDemonstration)
{
    for (const bool withFile : {true, false}) {
        SCOPED_TRACE(withFile ? "a file" : "the demonstration");
        if (withFile)
            Write(path_, kTwoLines);
        Start(withFile ? path_ : "", withFile ? "doc.markup - Orvanto" : "Orvanto");
        // Keys go where the pointer is; a press in a file's view gives it the focus, and the
        // demonstration's view gets it by Tab, the press landing off its links.
        XSession::MovePointer(view_.left + 10, view_.bottom - 10);
        Shell("xdotool click 1");
        if (!withFile)
            Shell("xdotool key Tab");
        Shell("xdotool key ctrl+p");
        if (withFile) {
            XSession::Window print = 0;
            ASSERT_TRUE(WaitFor([&] { return (print = x_.FindShown("Print")) != 0; })) << "no print dialog";
            x_.Close(print);
            EXPECT_TRUE(WaitFor([&] { return x_.FindShown("Print") == 0; }));
        } else {
            std::this_thread::sleep_for(milliseconds(1000));
            EXPECT_EQ(x_.FindShown("Print"), 0u) << "the demonstration printed";
        }
        x_.Close(window_);
        EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    }
}
