// The OrvantoMarkupView widget in a GtkScrolledWindow, on an X server of the test's own, the
// pointer moved and clicked for real: hover, hand cursor, activate-link and the default opening.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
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

    // Shows markup in a 400 x 300 window and waits until it is on the screen.
    void Show(const char* markup)
    {
        window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_title(GTK_WINDOW(window_), kTitle);
        gtk_window_set_default_size(GTK_WINDOW(window_), 400, 300);
        gtk_window_move(GTK_WINDOW(window_), 0, 0);
        scrolled_ = gtk_scrolled_window_new(nullptr, nullptr);
        view_ = ORVANTO_MARKUP_VIEW(orvanto_markup_view_new(markup));
        gtk_container_add(GTK_CONTAINER(scrolled_), GTK_WIDGET(view_));
        gtk_container_add(GTK_CONTAINER(window_), scrolled_);
        gtk_widget_show_all(window_);
        ASSERT_TRUE(WaitUntil([&] { return x_.FindShown(kTitle) != 0 && gtk_widget_get_mapped(GTK_WIDGET(view_)); }));
        Pump();
    }

    // The rectangle of run index in the view, laid out as the widget lays it out.
    orvanto::Rect RunRect(size_t index)
    {
        GtkAllocation allocation;
        gtk_widget_get_allocation(GTK_WIDGET(view_), &allocation);
        orvanto::Document document;
        document.SetMarkup(orvanto_markup_view_get_markup(view_));
        const double resolution = gdk_screen_get_resolution(gtk_widget_get_screen(GTK_WIDGET(view_)));
        document.Layout(allocation.width, allocation.height, resolution > 0 ? static_cast<int>(resolution + 0.5) : 96);
        return document.Runs().at(index).rect;
    }

    // The document point on the screen, the view scrolled as it is now.
    bool MoveTo(int x, int y)
    {
        int originX = 0, originY = 0;
        gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(view_)), &originX, &originY);
        const double scrollY = gtk_adjustment_get_value(gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view_)));
        return XSession::MovePointer(originX + x, originY + y - static_cast<int>(scrollY));
    }

    bool MoveOnto(const orvanto::Rect& rect)
    {
        return MoveTo((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }

    // Pixels of the document rectangle, as shown on the screen, that pass test.
    int Count(const orvanto::Rect& rect, bool (*test)(const guchar*))
    {
        const double scrollY = gtk_adjustment_get_value(gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view_)));
        GdkPixbuf* shot = gdk_pixbuf_get_from_window(gtk_widget_get_window(GTK_WIDGET(view_)), rect.left,
                                                     rect.top - static_cast<int>(scrollY), rect.right - rect.left,
                                                     rect.bottom - rect.top);
        if (!shot)
            return 0;
        int count = 0;
        const int channels = gdk_pixbuf_get_n_channels(shot);
        const int stride = gdk_pixbuf_get_rowstride(shot);
        const guchar* pixels = gdk_pixbuf_get_pixels(shot);
        for (int y = 0; y < gdk_pixbuf_get_height(shot); ++y)
            for (int x = 0; x < gdk_pixbuf_get_width(shot); ++x)
                count += test(pixels + y * stride + x * channels) ? 1 : 0;
        g_object_unref(shot);
        return count;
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
    OrvantoMarkupView* view_ = nullptr;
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

}  // namespace
