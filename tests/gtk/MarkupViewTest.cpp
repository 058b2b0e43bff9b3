// The OrvantoMarkupView widget in a GtkScrolledWindow, on an X server of the test's own, the
// pointer moved and clicked and keys pressed for real: hover, hand cursor, activate-link and the
// default opening; the focus from link to link, the scrolling keys; its text and links through
// ATK.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <orvanto/Document.h>
#include <orvanto/OrvantoMarkupView.h>

#include "tests/support/TestDesktop.h"
#include "tests/support/XSession.h"

namespace {

TestDesktop* const desktop = TestDesktop::Install(true);

using Args = std::vector<std::string>;

constexpr char kTitle[] = "markup view under test";
constexpr char kTwoLinks[] =
    "<font size=7><a href=first>one</a> and <a href=\"https://example.org/page\">two</a></font>";

bool IsRed(const guchar* p)
{
    return p[0] > 200 && p[1] < 80 && p[2] < 80;
}

bool IsBlue(const guchar* p)
{
    return p[2] > 200 && p[0] < 80 && p[1] < 80;
}

bool IsDark(const guchar* p)
{
    return p[0] < 120 && p[1] < 120 && p[2] < 120;
}

class MarkupViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gtk_init(nullptr, nullptr); }

    void SetUp() override { ASSERT_TRUE(x_.Connected()); }

    void TearDown() override
    {
        if (window_)
            gtk_widget_destroy(window_);
        Pump();
    }

    // Shows markup in a 400 x 300 window and waits until it is on the screen; with buttons, a
    // button above the view and one below it.
    void Show(const char* markup, bool buttons = false)
    {
        window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_title(GTK_WINDOW(window_), kTitle);
        gtk_window_set_default_size(GTK_WINDOW(window_), 400, 300);
        gtk_window_move(GTK_WINDOW(window_), 0, 0);
        scrolled_ = gtk_scrolled_window_new(nullptr, nullptr);
        view_ = ORVANTO_MARKUP_VIEW(orvanto_markup_view_new(markup));
        gtk_container_add(GTK_CONTAINER(scrolled_), GTK_WIDGET(view_));
        if (buttons) {
            GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
            above_ = gtk_button_new_with_label("above");
            below_ = gtk_button_new_with_label("below");
            gtk_box_pack_start(GTK_BOX(box), above_, FALSE, FALSE, 0);
            gtk_box_pack_start(GTK_BOX(box), scrolled_, TRUE, TRUE, 0);
            gtk_box_pack_start(GTK_BOX(box), below_, FALSE, FALSE, 0);
            gtk_container_add(GTK_CONTAINER(window_), box);
        } else {
            gtk_container_add(GTK_CONTAINER(window_), scrolled_);
        }
        gtk_widget_show_all(window_);
        ASSERT_TRUE(WaitUntil([&] { return x_.FindShown(kTitle) != 0 && gtk_widget_get_mapped(GTK_WIDGET(view_)); }));
        Pump();
    }

    // The markup laid out as the widget lays it out.
    void LayOut(orvanto::Document& document)
    {
        GtkAllocation allocation;
        gtk_widget_get_allocation(GTK_WIDGET(view_), &allocation);
        document.SetMarkup(orvanto_markup_view_get_markup(view_));
        const double resolution = gdk_screen_get_resolution(gtk_widget_get_screen(GTK_WIDGET(view_)));
        document.Layout(allocation.width, allocation.height, resolution > 0 ? static_cast<int>(resolution + 0.5) : 96);
    }

    // The rectangle of run index in the view.
    orvanto::Rect RunRect(size_t index)
    {
        orvanto::Document document;
        LayOut(document);
        return document.Runs().at(index).rect;
    }

    // Keys go to the window under the pointer: the pointer onto the view's bottom right corner,
    // where no link is, and the window active.
    void PointerOntoTheView()
    {
        int originX = 0, originY = 0;
        gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(view_)), &originX, &originY);
        ASSERT_TRUE(XSession::MovePointer(originX + gtk_widget_get_allocated_width(GTK_WIDGET(view_)) - 3,
                                          originY + gtk_widget_get_allocated_height(GTK_WIDGET(view_)) - 3));
        ASSERT_TRUE(WaitUntil([&] { return gtk_window_has_toplevel_focus(GTK_WINDOW(window_)); }));
    }

    // Presses the keys and waits until done holds.
    bool Keys(const std::string& keys, const std::function<bool()>& done)
    {
        return XSession::PressKeys(keys) && WaitUntil(done);
    }

    double ScrollY() { return gtk_adjustment_get_value(gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view_))); }

    // The document point on the screen, the view scrolled as it is now.
    bool MoveTo(int x, int y)
    {
        int originX = 0, originY = 0;
        gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(view_)), &originX, &originY);
        return XSession::MovePointer(originX + x, originY + y - static_cast<int>(ScrollY()));
    }

    bool MoveOnto(const orvanto::Rect& rect)
    {
        return MoveTo((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }

    // The pixels of the document rectangle as shown on the screen, row by row, each passing
    // test or not.
    std::vector<std::vector<bool>> Passing(const orvanto::Rect& rect, const std::function<bool(const guchar*)>& test)
    {
        std::vector<std::vector<bool>> rows;
        GdkPixbuf* shot = gdk_pixbuf_get_from_window(gtk_widget_get_window(GTK_WIDGET(view_)), rect.left,
                                                     rect.top - static_cast<int>(ScrollY()), rect.right - rect.left,
                                                     rect.bottom - rect.top);
        if (!shot)
            return rows;
        const int channels = gdk_pixbuf_get_n_channels(shot);
        const int stride = gdk_pixbuf_get_rowstride(shot);
        const guchar* pixels = gdk_pixbuf_get_pixels(shot);
        for (int y = 0; y < gdk_pixbuf_get_height(shot); ++y) {
            rows.emplace_back();
            for (int x = 0; x < gdk_pixbuf_get_width(shot); ++x)
                rows.back().push_back(test(pixels + y * stride + x * channels));
        }
        g_object_unref(shot);
        return rows;
    }

    // Pixels of the document rectangle, as shown on the screen, that pass test.
    int Count(const orvanto::Rect& rect, bool (*test)(const guchar*))
    {
        int count = 0;
        for (const std::vector<bool>& row : Passing(rect, test))
            count += static_cast<int>(std::count(row.begin(), row.end(), true));
        return count;
    }

    // The link of these runs as the keyboard's focus shows it: red, underlined by a red row
    // across most of each run, framed by dots on every other pixel of each line's top row.
    bool LooksFocused(const std::vector<orvanto::Rect>& runs, const std::vector<orvanto::Rect>& lines)
    {
        for (const orvanto::Rect& run : runs) {
            const std::vector<std::vector<bool>> red = Passing(run, IsRed);
            const bool underlined = std::any_of(red.begin(), red.end(), [&](const std::vector<bool>& row) {
                return std::count(row.begin(), row.end(), true) * 4 >= static_cast<long>(row.size()) * 3;
            });
            if (!underlined)
                return false;
        }
        for (const orvanto::Rect& line : lines) {
            const std::vector<std::vector<bool>> dark = Passing(line, IsDark);
            if (dark.empty())
                return false;
            const std::vector<bool>& top = dark.front();
            for (size_t x = 1; x < top.size(); ++x) {
                if (top[x] && top[x - 1])
                    return false;
            }
            if (std::count(top.begin(), top.end(), true) + 1 < static_cast<long>(top.size()) / 2)
                return false;
        }
        return true;
    }

    bool LooksCold(const orvanto::Rect& run) { return Count(run, IsRed) == 0; }

    // The colour of the view's left margin half way down, 0xRRGGBB.
    std::uint32_t MarginColour()
    {
        std::uint32_t colour = 0;
        const int y = static_cast<int>(ScrollY()) + gtk_widget_get_allocated_height(GTK_WIDGET(view_)) / 2;
        Passing(orvanto::Rect{1, y, 2, y + 1}, [&](const guchar* p) {
            colour = static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
            return true;
        });
        return colour;
    }

    // Pixels of the view's left margin, left of any text, that are not of the background.
    int MarksInTheMargin(std::uint32_t background)
    {
        const int top = static_cast<int>(ScrollY()) + 10;
        const int bottom = top + gtk_widget_get_allocated_height(GTK_WIDGET(view_)) - 20;
        const auto other = [&](const guchar* p) {
            return static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]) != background;
        };
        int marks = 0;
        for (const std::vector<bool>& row : Passing(orvanto::Rect{0, top, orvanto::kMargin - 1, bottom}, other))
            marks += static_cast<int>(std::count(row.begin(), row.end(), true));
        return marks;
    }

    static void Pump()
    {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }

    static bool WaitUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            Pump();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Keeps the main loop running for a while, for events that should not come.
    static void Settle()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < end) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    XSession x_;
    GtkWidget* window_ = nullptr;
    GtkWidget* scrolled_ = nullptr;
    GtkWidget* above_ = nullptr;
    GtkWidget* below_ = nullptr;
    OrvantoMarkupView* view_ = nullptr;
    // What screen readers heard, for handlers that outlive a test's body.
    std::vector<std::string> heard_;
};

struct Activations {
    gboolean handled = TRUE;
    std::vector<std::string> targets;
};

gboolean RecordActivation(OrvantoMarkupView*, const gchar* target, gpointer data)
{
    auto* activations = static_cast<Activations*>(data);
    activations->targets.emplace_back(target);
    return activations->handled;
}

TEST_F(MarkupViewTest, HoverTurnsTheLinkUnderThePointerRedWithTheHandAndLeavingUndoesBoth)
{
    Show(kTwoLinks);
    const orvanto::Rect one = RunRect(0);
    const orvanto::Rect plain = RunRect(1);
    const orvanto::Rect two = RunRect(2);
    ASSERT_TRUE(WaitUntil([&] { return Count(one, IsRed) == 0 && Count(two, IsRed) == 0; }));

    ASSERT_TRUE(MoveOnto(one));
    EXPECT_TRUE(WaitUntil([&] { return Count(one, IsRed) > 0 && x_.CursorName() == "pointer"; }));
    EXPECT_EQ(Count(two, IsRed), 0);

    ASSERT_TRUE(MoveOnto(two));
    EXPECT_TRUE(WaitUntil([&] { return Count(two, IsRed) > 0 && Count(one, IsRed) == 0; }));
    EXPECT_EQ(x_.CursorName(), "pointer");

    ASSERT_TRUE(MoveOnto(plain));
    EXPECT_TRUE(WaitUntil([&] { return Count(two, IsRed) == 0 && x_.CursorName() != "pointer"; }));

    ASSERT_TRUE(MoveOnto(one));
    ASSERT_TRUE(WaitUntil([&] { return Count(one, IsRed) > 0; }));
    // Out of the window altogether.
    ASSERT_TRUE(XSession::MovePointer(700, 600));
    EXPECT_TRUE(WaitUntil([&] { return Count(one, IsRed) == 0; }));
}

TEST_F(MarkupViewTest, TheHotColorPropertyPaintsTheHotLink)
{
    Show(kTwoLinks);
    const GdkRGBA blue{0, 0, 1, 1};
    g_object_set(view_, "hot-color", &blue, nullptr);
    GdkRGBA* read = nullptr;
    g_object_get(view_, "hot-color", &read, nullptr);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(gdk_rgba_equal(read, &blue));
    gdk_rgba_free(read);

    const orvanto::Rect one = RunRect(0);
    ASSERT_TRUE(MoveOnto(one));
    EXPECT_TRUE(WaitUntil([&] { return Count(one, IsBlue) > 0; }));
    EXPECT_EQ(Count(one, IsRed), 0);
}

TEST_F(MarkupViewTest, AClickEmitsActivateLinkOnceWithTheTargetAndTrueStopsTheOpening)
{
    Show(kTwoLinks);
    Activations activations;
    g_signal_connect(view_, "activate-link", G_CALLBACK(RecordActivation), &activations);
    desktop->ClearRecord();

    ASSERT_TRUE(MoveOnto(RunRect(1)));
    ASSERT_TRUE(XSession::ClickPointer());
    Settle();
    EXPECT_TRUE(activations.targets.empty()) << "a click off the links activated " << activations.targets.at(0);

    ASSERT_TRUE(MoveOnto(RunRect(0)));
    ASSERT_TRUE(XSession::ClickPointer());
    EXPECT_TRUE(WaitUntil([&] { return !activations.targets.empty(); }));
    Settle();
    EXPECT_EQ(activations.targets, (Args{"first"}));
    EXPECT_FALSE(desktop->Recorded());
}

TEST_F(MarkupViewTest, WhenNoHandlerStopsItTheTargetOpensInTheBrowser)
{
    Show(kTwoLinks);
    Activations activations;
    activations.handled = FALSE;
    g_signal_connect(view_, "activate-link", G_CALLBACK(RecordActivation), &activations);
    desktop->ClearRecord();

    ASSERT_TRUE(MoveOnto(RunRect(2)));
    ASSERT_TRUE(XSession::ClickPointer());
    EXPECT_TRUE(WaitUntil([&] { return desktop->Recorded(); }));
    EXPECT_EQ(desktop->WaitForRecord(), (Args{"https://example.org/page"}));
    EXPECT_EQ(activations.targets, (Args{"https://example.org/page"}));
}

TEST_F(MarkupViewTest, TheScrolledWindowScrollsTheDocumentAndTheHoverFollows)
{
    std::string markup;
    for (int line = 0; line < 60; ++line)
        markup += "line " + std::to_string(line) + "<br>";
    markup += "<font size=7><a href=last>the end</a></font>";
    Show(markup.c_str());
    const orvanto::Rect last = RunRect(60);
    GtkAdjustment* vertical = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view_));
    EXPECT_EQ(static_cast<int>(gtk_adjustment_get_upper(vertical)), last.bottom);

    gtk_adjustment_set_value(vertical, gtk_adjustment_get_upper(vertical) - gtk_adjustment_get_page_size(vertical));
    ASSERT_TRUE(MoveOnto(last));
    EXPECT_TRUE(WaitUntil([&] { return Count(last, IsRed) > 0 && x_.CursorName() == "pointer"; }));
}

TEST_F(MarkupViewTest, TheMarkupPropertyReadsBackAndRelaysTheView)
{
    Show("<a href=old>old</a>");
    g_object_set(view_, "markup", "plain <a href=new>new</a>", nullptr);
    gchar* markup = nullptr;
    g_object_get(view_, "markup", &markup, nullptr);
    EXPECT_STREQ(markup, "plain <a href=new>new</a>");
    g_free(markup);

    Activations activations;
    g_signal_connect(view_, "activate-link", G_CALLBACK(RecordActivation), &activations);
    ASSERT_TRUE(MoveOnto(RunRect(1)));
    ASSERT_TRUE(XSession::ClickPointer());
    EXPECT_TRUE(WaitUntil([&] { return !activations.targets.empty(); }));
    EXPECT_EQ(activations.targets, (Args{"new"}));
}

TEST_F(MarkupViewTest, OutsideAScrolledWindowItAsksForTheHeightOfItsTextAtTheWidthGiven)
{
    const char markup[] = "a few words that wrap in a narrow view<br><font size=7>and a big line</font>";
    GtkWidget* view = g_object_ref_sink(orvanto_markup_view_new(markup));
    // Hidden widgets ask for no size.
    gtk_widget_show(view);
    orvanto::Document document;
    document.SetMarkup(markup);
    const double resolution = gdk_screen_get_resolution(gdk_screen_get_default());
    const int dpi = resolution > 0 ? static_cast<int>(resolution + 0.5) : 96;

    EXPECT_EQ(gtk_widget_get_request_mode(view), GTK_SIZE_REQUEST_HEIGHT_FOR_WIDTH);
    int minimum = 0, natural = 0;
    gtk_widget_get_preferred_width(view, &minimum, &natural);
    document.Layout(1 << 20, 0, dpi);
    int widest = 0;
    for (const auto& run : document.Runs())
        widest = std::max(widest, run.rect.right);
    EXPECT_EQ(natural, widest + orvanto::kMargin);
    for (int width : {natural, 120, 60}) {
        gtk_widget_get_preferred_height_for_width(view, width, &minimum, &natural);
        EXPECT_EQ(minimum, document.Layout(width, 0, dpi) + orvanto::kMargin) << width;
        EXPECT_EQ(natural, minimum) << width;
    }
    // A new markup is measured anew.
    orvanto_markup_view_set_markup(ORVANTO_MARKUP_VIEW(view), "short");
    gtk_widget_get_preferred_height_for_width(view, 60, &minimum, &natural);
    document.SetMarkup("short");
    EXPECT_EQ(minimum, document.Layout(60, 0, dpi) + orvanto::kMargin);
    g_object_unref(view);
}

TEST_F(MarkupViewTest, TextAndTargetsAreUtf8ForTheToolkitAndWindows1252ForTheEngine)
{
    // "café" in the link and the target; the arrow has no Windows-1252 character.
    Show("<font size=7><a href=\"https://example.org/caf\xC3\xA9\">caf\xC3\xA9 \xE2\x86\x92</a></font>");
    Activations activations;
    g_signal_connect(view_, "activate-link", G_CALLBACK(RecordActivation), &activations);
    ASSERT_TRUE(MoveOnto(RunRect(0)));
    ASSERT_TRUE(XSession::ClickPointer());
    EXPECT_TRUE(WaitUntil([&] { return !activations.targets.empty(); }));
    EXPECT_EQ(activations.targets, (Args{"https://example.org/caf\xC3\xA9"}));
}

// The state changes screen readers hear of: each link's name, + gaining the focus, - losing it.
void RecordFocus(AtkObject* link, const gchar* /*state*/, gboolean gained, gpointer data)
{
    static_cast<Args*>(data)->push_back((gained ? "+" : "-") + std::string(atk_object_get_name(link)));
}

TEST_F(MarkupViewTest, TabGoesThroughTheViewAndItsLinksAndOnShiftTabBackEnterActivatesAndReadersHear)
{
    Show(kTwoLinks, true);
    orvanto::Document document;
    LayOut(document);
    const std::vector<orvanto::Link> links = document.Links();
    ASSERT_EQ(links.size(), 2u);
    const std::vector<orvanto::Rect> runs{RunRect(0), RunRect(2)};
    auto focusedOn = [&](size_t link) {
        return LooksFocused({runs[link]}, links[link].lines) && LooksCold(runs[1 - link]);
    };
    Activations activations;
    g_signal_connect(view_, "activate-link", G_CALLBACK(RecordActivation), &activations);
    desktop->ClearRecord();
    AtkObject* accessible = gtk_widget_get_accessible(GTK_WIDGET(view_));
    ASSERT_EQ(atk_object_get_n_accessible_children(accessible), 2);
    for (int i = 0; i < 2; ++i) {
        AtkObject* link = atk_object_ref_accessible_child(accessible, i);
        g_signal_connect(link, "state-change::focused", G_CALLBACK(RecordFocus), &heard_);
        g_object_unref(link);
    }
    PointerOntoTheView();
    const std::uint32_t background = MarginColour();
    gtk_widget_grab_focus(above_);
    ASSERT_TRUE(WaitUntil([&] { return gtk_widget_has_focus(above_); }));
    EXPECT_EQ(MarksInTheMargin(background), 0);

    ASSERT_TRUE(Keys("Tab", [&] {
        return gtk_widget_has_focus(GTK_WIDGET(view_)) && MarksInTheMargin(background) > 20;
    })) << "the view itself shows the theme's focus";
    EXPECT_TRUE(LooksCold(runs[0]) && LooksCold(runs[1]));
    ASSERT_TRUE(Keys("Tab", [&] { return focusedOn(0); }));
    EXPECT_EQ(MarksInTheMargin(background), 0) << "the focus is the link's alone";
    ASSERT_TRUE(Keys("Return", [&] { return !activations.targets.empty(); }));
    Settle();
    EXPECT_EQ(activations.targets, (Args{"first"}));
    EXPECT_FALSE(desktop->Recorded());

    // The pointer's hot link and the keyboard's at once.
    ASSERT_TRUE(MoveOnto(runs[1]));
    EXPECT_TRUE(WaitUntil([&] { return Count(runs[1], IsRed) > 0 && LooksFocused({runs[0]}, links[0].lines); }));
    PointerOntoTheView();

    ASSERT_TRUE(Keys("Tab", [&] { return focusedOn(1); }));
    ASSERT_TRUE(Keys("Tab", [&] { return gtk_widget_has_focus(below_); }));
    EXPECT_TRUE(WaitUntil([&] { return LooksCold(runs[0]) && LooksCold(runs[1]); }));
    ASSERT_TRUE(Keys("shift+Tab", [&] { return gtk_widget_has_focus(GTK_WIDGET(view_)) && focusedOn(1); }));
    ASSERT_TRUE(Keys("shift+Tab", [&] { return focusedOn(0); }));
    ASSERT_TRUE(Keys("shift+Tab", [&] {
        return LooksCold(runs[0]) && LooksCold(runs[1]) && MarksInTheMargin(background) > 20;
    }));
    ASSERT_TRUE(Keys("shift+Tab", [&] { return gtk_widget_has_focus(above_); }));
    EXPECT_EQ(activations.targets, (Args{"first"}));
    EXPECT_EQ(heard_, (Args{"+one", "-one", "+two", "-two", "+two", "-two", "+one", "-one"}));
}

TEST_F(MarkupViewTest, KeysScrollByALineAPageLessALineAndToTheEndsAndTabBringsTheLinkIntoView)
{
    std::string markup;
    for (int line = 0; line < 60; ++line)
        markup += "line " + std::to_string(line) + "<br>";
    markup += "<a href=last>the end</a>";
    Show(markup.c_str(), true);
    orvanto::Document document;
    LayOut(document);
    const double line = document.LineHeight();
    ASSERT_GT(line, 0);
    GtkAdjustment* vertical = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view_));
    const double page = gtk_adjustment_get_page_size(vertical);
    const double end = gtk_adjustment_get_upper(vertical) - page;
    ASSERT_GT(end, 2 * page);
    Activations activations;
    g_signal_connect(view_, "activate-link", G_CALLBACK(RecordActivation), &activations);
    PointerOntoTheView();
    gtk_widget_grab_focus(above_);
    ASSERT_TRUE(Keys("Tab", [&] { return gtk_widget_has_focus(GTK_WIDGET(view_)); }));

    const struct {
        const char* keys;
        double scrollY;
    } steps[] = {{"Down", line},      {"Down", 2 * line}, {"Up", line}, {"Next", page},
                 {"Next", 2 * page - line}, {"Prior", page}, {"End", end}, {"Down", end}, {"Home", 0}, {"Up", 0}};
    for (const auto& step : steps) {
        EXPECT_TRUE(Keys(step.keys, [&] { return ScrollY() == step.scrollY; }))
            << step.keys << ": " << ScrollY() << " for " << step.scrollY;
    }
    // Space with no link focused does nothing.
    ASSERT_TRUE(XSession::PressKeys("space"));
    Settle();
    EXPECT_TRUE(activations.targets.empty());

    const orvanto::Rect last = RunRect(60);
    ASSERT_TRUE(Keys("Tab", [&] { return ScrollY() == end && Count(last, IsRed) > 0; })) << ScrollY();
    ASSERT_TRUE(Keys("space", [&] { return !activations.targets.empty(); }));
    EXPECT_EQ(activations.targets, (Args{"last"}));
}

// Takes the string a call returns and frees it.
std::string Take(gchar* text)
{
    std::string taken = text ? text : "";
    g_free(text);
    return taken;
}

TEST_F(MarkupViewTest, TheFormatPropertyReadsTheMarkupAsHtmlAndBack)
{
    Show("<title>T</title><h1>Head</h1><p>x &copy; y");
    AtkText* text = ATK_TEXT(gtk_widget_get_accessible(GTK_WIDGET(view_)));
    EXPECT_EQ(Take(atk_text_get_text(text, 0, -1)), "THead\nx  y");
    g_object_set(view_, "format", ORVANTO_MARKUP_VIEW_FORMAT_HTML, nullptr);
    EXPECT_EQ(orvanto_markup_view_get_format(view_), ORVANTO_MARKUP_VIEW_FORMAT_HTML);
    EXPECT_TRUE(WaitUntil([&] { return Take(atk_text_get_text(text, 0, -1)) == "Head\nx \xC2\xA9 y"; }));
    orvanto_markup_view_set_format(view_, ORVANTO_MARKUP_VIEW_FORMAT_MARKUP);
    gint format = -1;
    g_object_get(view_, "format", &format, nullptr);
    EXPECT_EQ(format, ORVANTO_MARKUP_VIEW_FORMAT_MARKUP);
    EXPECT_TRUE(WaitUntil([&] { return Take(atk_text_get_text(text, 0, -1)) == "THead\nx  y"; }));
}

TEST_F(MarkupViewTest, ScreenReadersReadADocumentOfItsTextAndLinksWithTargetsAndRangesThatActivate)
{
    Show("<a href=first>one</a> and <a href=\"https://example.org/caf\xC3\xA9\">caf\xC3\xA9</a><br>"
         "<a href=last>two <b>parts</b></a>");
    Activations activations;
    g_signal_connect(view_, "activate-link", G_CALLBACK(RecordActivation), &activations);
    AtkObject* accessible = gtk_widget_get_accessible(GTK_WIDGET(view_));
    EXPECT_EQ(atk_object_get_role(accessible), ATK_ROLE_DOCUMENT_TEXT);
    ASSERT_TRUE(ATK_IS_TEXT(accessible) && ATK_IS_HYPERTEXT(accessible));
    AtkText* text = ATK_TEXT(accessible);
    const std::string all = "one and caf\xC3\xA9\ntwo parts";
    EXPECT_EQ(atk_text_get_character_count(text), 22);
    EXPECT_EQ(Take(atk_text_get_text(text, 0, -1)), all);
    EXPECT_EQ(Take(atk_text_get_text(text, 8, 12)), "caf\xC3\xA9");
    gint start = 0, end = 0;
    EXPECT_EQ(Take(atk_text_get_string_at_offset(text, 10, ATK_TEXT_GRANULARITY_LINE, &start, &end)),
              "one and caf\xC3\xA9\n");
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 13);

    const struct {
        const char* target;
        int start;
        int end;
        const char* text;
    } expected[] = {{"first", 0, 3, "one"},
                    {"https://example.org/caf\xC3\xA9", 8, 12, "caf\xC3\xA9"},
                    {"last", 13, 22, "two parts"}};
    AtkHypertext* hypertext = ATK_HYPERTEXT(accessible);
    ASSERT_EQ(atk_hypertext_get_n_links(hypertext), 3);
    for (int i = 0; i < 3; ++i) {
        AtkHyperlink* link = atk_hypertext_get_link(hypertext, i);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(Take(atk_hyperlink_get_uri(link, 0)), expected[i].target);
        EXPECT_EQ(atk_hyperlink_get_start_index(link), expected[i].start);
        EXPECT_EQ(atk_hyperlink_get_end_index(link), expected[i].end);
        EXPECT_EQ(atk_hypertext_get_link_index(hypertext, expected[i].end - 1), i);
        AtkObject* object = atk_hyperlink_get_object(link, 0);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(atk_object_get_role(object), ATK_ROLE_LINK);
        EXPECT_STREQ(atk_object_get_name(object), expected[i].text);
    }
    EXPECT_EQ(atk_hypertext_get_link_index(hypertext, 4), -1);

    AtkObject* last = atk_hyperlink_get_object(atk_hypertext_get_link(hypertext, 2), 0);
    ASSERT_TRUE(ATK_IS_ACTION(last));
    EXPECT_STREQ(atk_action_get_name(ATK_ACTION(last), 0), "activate");
    EXPECT_TRUE(atk_action_do_action(ATK_ACTION(last), 0));
    EXPECT_TRUE(WaitUntil([&] { return !activations.targets.empty(); }));
    Settle();
    EXPECT_EQ(activations.targets, (Args{"last"}));

    // A new markup is read anew.
    orvanto_markup_view_set_markup(view_, "plain");
    ASSERT_TRUE(WaitUntil([&] { return atk_text_get_character_count(text) == 5; }));
    EXPECT_EQ(atk_hypertext_get_n_links(hypertext), 0);
}


TEST_F(MarkupViewTest, ScreenReadersReadTheTextAsShownWhereItStandsWithItsLookAndACaret)
{
    std::string markup = "First <b><font color=\"#FF0000\">bold red</font></b> words.\nNext. <a href=x>Link";
    for (int i = 0; i < 20; ++i)
        markup += " wrapping";
    markup += "</a> after.<p>Last paragraph.";
    for (int i = 0; i < 40; ++i)
        markup += "<br>Line";
    Show(markup.c_str());
    AtkObject* accessible = gtk_widget_get_accessible(GTK_WIDGET(view_));
    AtkText* text = ATK_TEXT(accessible);
    const std::string all = Take(atk_text_get_text(text, 0, -1));
    // The line feed a space, the wraps no line ends.
    EXPECT_EQ(all.find('\n'), all.find(" after.") + 7);
    EXPECT_NE(all.find("words. Next."), std::string::npos);
    auto offset = [&](const std::string& part) { return static_cast<int>(all.find(part)); };
    gint start = 0, end = 0;
    EXPECT_EQ(Take(atk_text_get_string_at_offset(text, offset("bold") + 1, ATK_TEXT_GRANULARITY_WORD, &start, &end)),
              "bold ");
    EXPECT_EQ(Take(atk_text_get_string_at_offset(text, offset("Next"), ATK_TEXT_GRANULARITY_SENTENCE, &start, &end)),
              "Next. ");
    AtkObject* link = atk_hyperlink_get_object(atk_hypertext_get_link(ATK_HYPERTEXT(accessible), 0), 0);
    const std::string name = atk_object_get_name(link);
    EXPECT_EQ(name.substr(0, 14), "Link wrapping ");
    EXPECT_EQ(name.find('\n'), std::string::npos);

    // The bold red run where the widget shows it, as the engine lays it out.
    orvanto::Document document;
    LayOut(document);
    orvanto::Rect laid{};
    for (const orvanto::Run& run : document.Runs()) {
        if (run.text == "bold red")
            laid = run.rect;
    }
    int originX = 0, originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(view_)), &originX, &originY);
    AtkTextRectangle range{};
    atk_text_get_range_extents(text, offset("bold red"), offset("bold red") + 8, ATK_XY_SCREEN, &range);
    EXPECT_EQ((std::vector<int>{range.x, range.y, range.width, range.height}),
              (std::vector<int>{originX + laid.left, originY + laid.top, laid.right - laid.left, laid.bottom - laid.top}));
    gint x = 0, y = 0, width = 0, height = 0;
    atk_text_get_character_extents(text, offset("red"), &x, &y, &width, &height, ATK_XY_SCREEN);
    EXPECT_GT(x, range.x);
    EXPECT_EQ(atk_text_get_offset_at_point(text, x + width / 2, y + height / 2, ATK_XY_SCREEN), offset("red"));
    AtkAttributeSet* attributes = atk_text_get_run_attributes(text, offset("red"), &start, &end);
    Args pairs;
    for (GSList* item = attributes; item; item = item->next)
        pairs.push_back(std::string(static_cast<AtkAttribute*>(item->data)->name) + "=" +
                        static_cast<AtkAttribute*>(item->data)->value);
    atk_attribute_set_free(attributes);
    EXPECT_NE(std::find(pairs.begin(), pairs.end(), "weight=700"), pairs.end());
    EXPECT_NE(std::find(pairs.begin(), pairs.end(), "fg-color=65535,0,0"), pairs.end());
    EXPECT_EQ(start, offset("bold red"));
    EXPECT_EQ(end, offset("bold red") + 8);

    // The caret set far down scrolls there, and is heard.
    std::vector<int> carets;
    g_signal_connect(accessible, "text-caret-moved", G_CALLBACK(+[](AtkObject*, gint caret, gpointer data) {
                         static_cast<std::vector<int>*>(data)->push_back(caret);
                     }),
                     &carets);
    const int far = static_cast<int>(g_utf8_strlen(all.c_str(), -1)) - 2;
    EXPECT_EQ(ScrollY(), 0);
    EXPECT_TRUE(atk_text_set_caret_offset(text, far));
    EXPECT_EQ(atk_text_get_caret_offset(text), far);
    EXPECT_EQ(carets, std::vector<int>{far});
    EXPECT_GT(ScrollY(), 0);
    atk_text_get_character_extents(text, far, &x, &y, &width, &height, ATK_XY_SCREEN);
    EXPECT_GE(y, originY);
    EXPECT_LE(y + height, originY + gtk_widget_get_allocated_height(GTK_WIDGET(view_)));

    // A new markup: the text removed and inserted whole.
    std::vector<int> changes;
    for (const char* change : {"text-changed::delete", "text-changed::insert"})
        g_signal_connect(accessible, change, G_CALLBACK(+[](AtkObject*, gint at, gint length, gpointer data) {
                             static_cast<std::vector<int>*>(data)->insert(static_cast<std::vector<int>*>(data)->end(), {at, length});
                         }),
                         &changes);
    orvanto_markup_view_set_markup(view_, "plain");
    ASSERT_TRUE(WaitUntil([&] { return changes.size() >= 4; }));
    EXPECT_EQ(changes, (std::vector<int>{0, static_cast<int>(g_utf8_strlen(all.c_str(), -1)), 0, 5}));
}

TEST_F(MarkupViewTest, EveryRoundOfTabReachesEveryLinkOnce)
{
    Show("<a href=a>one</a> and <a href=b>two</a>", true);
    AtkObject* accessible = gtk_widget_get_accessible(GTK_WIDGET(view_));
    for (int i = 0; i < 2; ++i) {
        AtkObject* link = atk_object_ref_accessible_child(accessible, i);
        g_signal_connect(link, "state-change::focused", G_CALLBACK(RecordFocus), &heard_);
        g_object_unref(link);
    }
    PointerOntoTheView();
    gtk_widget_grab_focus(above_);
    ASSERT_TRUE(WaitUntil([&] { return gtk_widget_has_focus(above_); }));
    heard_.clear();
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(Keys("Tab Tab Tab Tab", [&] { return gtk_widget_has_focus(below_); })) << round;
        ASSERT_TRUE(Keys("shift+Tab shift+Tab shift+Tab shift+Tab", [&] { return gtk_widget_has_focus(above_); })) << round;
    }
    Args gained;
    for (const std::string& each : heard_) {
        if (each[0] == '+')
            gained.push_back(each);
    }
    const Args round{"+one", "+two", "+two", "+one"};
    EXPECT_EQ(gained, (Args{round[0], round[1], round[2], round[3], round[0], round[1], round[2], round[3], round[0],
                            round[1], round[2], round[3]}));
}

// The text the X selection holds now, as another client reads it.
std::string SelectionText(GtkWidget* widget, GdkAtom selection)
{
    gchar* text = gtk_clipboard_wait_for_text(gtk_widget_get_clipboard(widget, selection));
    std::string read = text ? text : "";
    g_free(text);
    return read;
}

bool Shell(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

constexpr char kSelectable[] = "<font size=5>alpha beta<br>gamma <a href=target>delta</a> epsilon<br>zeta eta</font>";

TEST_F(MarkupViewTest, ASelectableViewSelectsByDragWordLineAndAllAndCopiesAsUtf8)
{
    Show(kSelectable);
    EXPECT_FALSE(orvanto_markup_view_get_selectable(view_));
    orvanto_markup_view_set_selectable(view_, TRUE);
    gboolean selectable = FALSE;
    g_object_get(view_, "selectable", &selectable, nullptr);
    EXPECT_TRUE(selectable);
    Activations activations;
    g_signal_connect(view_, "activate-link", G_CALLBACK(RecordActivation), &activations);
    orvanto::Document document;
    LayOut(document);
    ASSERT_EQ(document.Text(), "alpha beta\ngamma delta epsilon\nzeta eta");
    const auto runs = document.Runs();
    // From the start of "alpha" to the end of "zeta", over three lines.
    const orvanto::Rect first = runs.front().rect;
    const orvanto::Rect last = runs.back().rect;
    const int zetaEnd = document.RangeRects(orvanto::TextRange{31, 35}).at(0).right;
    ASSERT_TRUE(MoveTo(first.left + 1, (first.top + first.bottom) / 2));
    ASSERT_TRUE(Shell("xdotool mousedown 1 && xdotool mousemove_relative 30 20 && xdotool mousemove_relative 20 20"));
    ASSERT_TRUE(MoveTo(zetaEnd, (last.top + last.bottom) / 2));
    ASSERT_TRUE(Shell("xdotool mouseup 1"));
    const std::string dragged = "alpha beta\ngamma delta epsilon\nzeta";
    EXPECT_TRUE(WaitUntil([&] { return SelectionText(GTK_WIDGET(view_), GDK_SELECTION_PRIMARY) == dragged; }))
        << SelectionText(GTK_WIDGET(view_), GDK_SELECTION_PRIMARY);
    int start = -1, end = -1;
    EXPECT_TRUE(orvanto_markup_view_get_selection(view_, &start, &end));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 35);
    // Ctrl+C puts it on the CLIPBOARD.
    PointerOntoTheView();
    ASSERT_TRUE(Keys("ctrl+c", [&] { return SelectionText(GTK_WIDGET(view_), GDK_SELECTION_CLIPBOARD) == dragged; }));

    // A double click on a word selects it, a triple click its line; neither on a link opens it.
    const orvanto::Rect gamma = document.RangeRects(orvanto::TextRange{11, 16}).at(0);
    ASSERT_TRUE(MoveOnto(gamma));
    ASSERT_TRUE(XSession::DoubleClickPointer());
    EXPECT_TRUE(WaitUntil([&] { return SelectionText(GTK_WIDGET(view_), GDK_SELECTION_PRIMARY) == "gamma"; }));
    // Past the double-click time, so that the next press starts a new count.
    for (int i = 0; i < 8; ++i) {
        Settle();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(Shell("xdotool click --repeat 3 --delay 60 1"));
    EXPECT_TRUE(WaitUntil(
        [&] { return SelectionText(GTK_WIDGET(view_), GDK_SELECTION_PRIMARY) == "gamma delta epsilon"; }));
    Settle();
    PointerOntoTheView();
    ASSERT_TRUE(Keys("ctrl+a", [&] {
        return SelectionText(GTK_WIDGET(view_), GDK_SELECTION_PRIMARY) == "alpha beta\ngamma delta epsilon\nzeta eta";
    }));

    // A drag that starts on the link selects and opens nothing; a click on it still opens it.
    const orvanto::Rect delta = document.RangeRects(orvanto::TextRange{17, 22}).at(0);
    ASSERT_TRUE(MoveTo(delta.left + 2, (delta.top + delta.bottom) / 2));
    ASSERT_TRUE(Shell("xdotool mousedown 1 && xdotool mousemove_relative 40 0 && xdotool mousemove_relative 30 0"));
    ASSERT_TRUE(Shell("xdotool mouseup 1"));
    EXPECT_TRUE(WaitUntil([&] {
        const std::string text = SelectionText(GTK_WIDGET(view_), GDK_SELECTION_PRIMARY);
        return text.find("lta eps") != std::string::npos;
    })) << SelectionText(GTK_WIDGET(view_), GDK_SELECTION_PRIMARY);
    Settle();
    EXPECT_TRUE(activations.targets.empty());
    ASSERT_TRUE(MoveOnto(delta));
    ASSERT_TRUE(XSession::ClickPointer());
    EXPECT_TRUE(WaitUntil([&] { return activations.targets == Args{"target"}; }));
}

// What screen readers hear of the selection: each range it was changed to, as they read it.
struct SelectionsHeard {
    AtkText* text;
    std::vector<std::pair<int, int>> ranges;
};

void RecordSelection(AtkObject* /*object*/, gpointer data)
{
    auto* heard = static_cast<SelectionsHeard*>(data);
    gint start = -1, end = -1;
    g_free(atk_text_get_selection(heard->text, 0, &start, &end));
    heard->ranges.emplace_back(start, end);
}

// Offsets in characters where the UTF-8 takes two bytes for some.
TEST_F(MarkupViewTest, ScreenReadersSelectThroughTheTextInCharactersAndHearADrag)
{
    Show("<font size=5>alpha b\xC3\xA9ta<br>\xCE\xB3" "amma delta<br>zeta eta</font>");
    AtkObject* accessible = gtk_widget_get_accessible(GTK_WIDGET(view_));
    AtkText* text = ATK_TEXT(accessible);
    SelectionsHeard heard{text, {}};
    g_signal_connect(accessible, "text-selection-changed", G_CALLBACK(RecordSelection), &heard);
    // Not selectable, it keeps none and makes none.
    EXPECT_FALSE(atk_text_add_selection(text, 0, 5));
    EXPECT_EQ(atk_text_get_n_selections(text), 0);
    EXPECT_FALSE(orvanto_markup_view_get_selection(view_, nullptr, nullptr));

    orvanto_markup_view_set_selectable(view_, TRUE);
    // "b\xC3\xA9ta \xCE\xB3" "amma" from its "\xC3\xA9" on: characters 7 to 16.
    EXPECT_TRUE(atk_text_add_selection(text, 7, 16));
    int start = -1, end = -1;
    EXPECT_TRUE(orvanto_markup_view_get_selection(view_, &start, &end));
    EXPECT_EQ((std::pair<int, int>{start, end}), (std::pair<int, int>{7, 16}));
    EXPECT_EQ(SelectionText(GTK_WIDGET(view_), GDK_SELECTION_PRIMARY), "\xC3\xA9ta\n\xCE\xB3" "amma");
    gint from = -1, to = -1;
    EXPECT_EQ(Take(atk_text_get_selection(text, 0, &from, &to)), "\xC3\xA9ta\n\xCE\xB3" "amma");
    EXPECT_TRUE(atk_text_set_selection(text, 0, 12, 11));
    EXPECT_EQ(SelectionText(GTK_WIDGET(view_), GDK_SELECTION_PRIMARY), "\xCE\xB3");
    EXPECT_TRUE(atk_text_remove_selection(text, 0));
    EXPECT_FALSE(orvanto_markup_view_get_selection(view_, nullptr, nullptr));
    EXPECT_EQ(heard.ranges, (std::vector<std::pair<int, int>>{{7, 16}, {11, 12}, {0, 0}}));

    // A drag from the start of "alpha" to the end of "delta" is heard, its range the view's.
    heard.ranges.clear();
    orvanto::Document document;
    LayOut(document);
    const orvanto::Rect first = document.Runs().front().rect;
    const orvanto::Rect delta = document.RangeRects(orvanto::TextRange{17, 22}).at(0);
    ASSERT_TRUE(MoveTo(first.left + 1, (first.top + first.bottom) / 2));
    ASSERT_TRUE(Shell("xdotool mousedown 1 && xdotool mousemove_relative 30 10"));
    ASSERT_TRUE(MoveTo(delta.right, (delta.top + delta.bottom) / 2));
    ASSERT_TRUE(Shell("xdotool mouseup 1"));
    EXPECT_TRUE(WaitUntil([&] { return !heard.ranges.empty() && heard.ranges.back() == std::pair<int, int>{0, 22}; }))
        << heard.ranges.size();
    EXPECT_TRUE(orvanto_markup_view_get_selection(view_, &start, &end));
    EXPECT_EQ((std::pair<int, int>{start, end}), (std::pair<int, int>{0, 22}));
}

TEST_F(MarkupViewTest, FindSelectsTheNextMatchWrappingAndScrollsItIntoView)
{
    std::string markup;
    for (int i = 0; i < 60; ++i)
        markup += i == 5 || i == 55 ? "a Needle<br>" : i == 30 ? "hay a<br>needle<br>" : "hay<br>";
    Show(markup.c_str());
    orvanto_markup_view_set_selectable(view_, TRUE);
    orvanto::Document document;
    LayOut(document);
    const std::vector<orvanto::TextRange> matches = document.FindAll("a needle");
    ASSERT_EQ(matches.size(), 3u);
    // Each in turn, the one across a line end too, wrapping to the first; then backwards.
    const std::pair<gboolean, size_t> steps[] = {{FALSE, 0}, {FALSE, 1}, {FALSE, 2}, {FALSE, 0}, {TRUE, 2}, {TRUE, 1}};
    for (const auto& [backward, expected] : steps) {
        SCOPED_TRACE(expected);
        ASSERT_TRUE(orvanto_markup_view_find(view_, "A NEEDLE", backward));
        int start = -1, end = -1;
        orvanto_markup_view_get_selection(view_, &start, &end);
        EXPECT_EQ(start, matches[expected].start);
        EXPECT_EQ(end, matches[expected].end);
        Pump();
        const int matchTop = document.RangeRects(matches[expected]).at(0).top;
        EXPECT_LE(ScrollY(), matchTop);
        EXPECT_GE(ScrollY() + gtk_widget_get_allocated_height(GTK_WIDGET(view_)), matchTop);
    }
    EXPECT_FALSE(orvanto_markup_view_find(view_, "absent", FALSE));
}

}  // namespace

TEST_F(MarkupViewTest, WithABaseUriTheClickedTargetComesResolved)
{
    Show(kTwoLinks);
    EXPECT_EQ(orvanto_markup_view_get_base_uri(ORVANTO_MARKUP_VIEW(view_)), nullptr);
    g_object_set(view_, "base-uri", "file:///home/u/My%20Docs/index.markup", nullptr);
    gchar* read = nullptr;
    g_object_get(view_, "base-uri", &read, nullptr);
    EXPECT_STREQ(read, "file:///home/u/My%20Docs/index.markup");
    g_free(read);
    Activations activations;
    g_signal_connect(view_, "activate-link", G_CALLBACK(RecordActivation), &activations);

    // A relative target, then an absolute one, which stays as it is.
    for (int run : {0, 2}) {
        ASSERT_TRUE(MoveOnto(RunRect(run)));
        ASSERT_TRUE(XSession::ClickPointer());
        Settle();
    }
    EXPECT_TRUE(WaitUntil([&] { return activations.targets.size() == 2; }));
    EXPECT_EQ(activations.targets, (Args{"file:///home/u/My%20Docs/first", "https://example.org/page"}));
}
