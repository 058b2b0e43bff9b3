// The program as a screen reader sees it: started on an X server and an accessibility bus of the
// test's own, its view read through AT-SPI, a link activated with a recording browser as the
// desktop's handler of web pages.

#include <gtest/gtest.h>

#include <atspi/atspi.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "demo/MainView.h"
#include "tests/support/TestDesktop.h"

extern char** environ;

namespace {

TestDesktop* const desktop = TestDesktop::Install(true);

using Args = std::vector<std::string>;

// Takes the string a call returns and frees it.
std::string Take(gchar* text)
{
    std::string taken = text ? text : "";
    g_free(text);
    return taken;
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::milliseconds(20000))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// The demonstration's lines: its text with each break a new line.
std::string DemonstrationText()
{
    std::string text;
    const std::string markup = kDemoMarkup;
    for (size_t i = 0; i < markup.size();) {
        if (markup.compare(i, 4, "<br>") == 0) {
            text += '\n';
            i += 4;
        } else if (markup[i] == '<') {
            i = markup.find('>', i) + 1;
        } else {
            text += markup[i++];
        }
    }
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

AtspiAccessible* FindRole(AtspiAccessible* node, AtspiRole role, int depth = 0)
{
    if (atspi_accessible_get_role(node, nullptr) == role)
        return ATSPI_ACCESSIBLE(g_object_ref(node));
    const int children = depth < 12 ? atspi_accessible_get_child_count(node, nullptr) : 0;
    for (int i = 0; i < children; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, nullptr);
        if (!child)
            continue;
        AtspiAccessible* found = FindRole(child, role, depth + 1);
        g_object_unref(child);
        if (found)
            return found;
    }
    return nullptr;
}

AtspiAccessible* FindApplication(const std::string& name)
{
    AtspiAccessible* root = atspi_get_desktop(0);
    AtspiAccessible* found = nullptr;
    const int count = atspi_accessible_get_child_count(root, nullptr);
    for (int i = 0; i < count && !found; ++i) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(root, i, nullptr);
        if (app && Take(atspi_accessible_get_name(app, nullptr)) == name)
            found = app;
        else if (app)
            g_object_unref(app);
    }
    g_object_unref(root);
    return found;
}

// The names of the links that said they gained the focus, in order.
std::vector<std::string> focusedLinks;

void FocusChanged(AtspiEvent* event, void* /*data*/)
{
    if (event->detail1 == 1 && atspi_accessible_get_role(event->source, nullptr) == ATSPI_ROLE_LINK)
        focusedLinks.push_back(Take(atspi_accessible_get_name(event->source, nullptr)));
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

bool Shell(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

struct LinkSeen {
    std::string uri;
    int start;
    int end;
};

class ScreenReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(atspi_init() >= 0, true);
        desktop->ClearRecord();
        std::vector<char*> argv{const_cast<char*>(ORVANTO2_PROGRAM)};
        if (!file_.empty())
            argv.push_back(file_.data());
        argv.push_back(nullptr);
        ASSERT_EQ(posix_spawn(&pid_, ORVANTO2_PROGRAM, nullptr, nullptr, argv.data(), environ), 0);
        ASSERT_TRUE(WaitFor([&] {
            if (!app_)
                app_ = FindApplication(ORVANTO_APP_ID);
            if (app_ && !document_)
                document_ = FindRole(app_, ATSPI_ROLE_DOCUMENT_TEXT);
            return document_ != nullptr;
        })) << "the view did not show on the accessibility bus";
        // Keys reach the window under the pointer: the view's top right corner, where no link is.
        AtspiComponent* component = atspi_accessible_get_component_iface(document_);
        ASSERT_NE(component, nullptr);
        AtspiRect* extents = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr);
        g_object_unref(component);
        ASSERT_NE(extents, nullptr);
        const bool wide = extents->width > 40;
        const std::string corner = std::to_string(extents->x + extents->width - 30) + " " + std::to_string(extents->y + 5);
        g_free(extents);
        ASSERT_TRUE(wide);
        ASSERT_TRUE(Shell("xdotool mousemove " + corner));
    }

    void TearDown() override
    {
        if (document_)
            g_object_unref(document_);
        if (app_)
            g_object_unref(app_);
        if (pid_ <= 0)
            return;
        // Ended as a user ends it, so that a leak checker built into it has its say.
        EXPECT_TRUE(Shell("xdotool key Escape"));
        int status = -1;
        const bool ended = WaitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; });
        if (!ended) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }

    std::vector<LinkSeen> Links()
    {
        std::vector<LinkSeen> links;
        AtspiHypertext* hypertext = atspi_accessible_get_hypertext_iface(document_);
        if (!hypertext)
            return links;
        const int count = atspi_hypertext_get_n_links(hypertext, nullptr);
        for (int i = 0; i < count; ++i) {
            AtspiHyperlink* link = atspi_hypertext_get_link(hypertext, i, nullptr);
            if (!link)
                continue;
            links.push_back(LinkSeen{Take(atspi_hyperlink_get_uri(link, 0, nullptr)),
                                     atspi_hyperlink_get_start_index(link, nullptr),
                                     atspi_hyperlink_get_end_index(link, nullptr)});
            g_object_unref(link);
        }
        g_object_unref(hypertext);
        return links;
    }

    // Activates link i as a screen reader does: the link's object's first action.
    bool Activate(int i)
    {
        AtspiHypertext* hypertext = atspi_accessible_get_hypertext_iface(document_);
        AtspiHyperlink* link = hypertext ? atspi_hypertext_get_link(hypertext, i, nullptr) : nullptr;
        AtspiAccessible* object = link ? atspi_hyperlink_get_object(link, 0, nullptr) : nullptr;
        AtspiAction* action = object ? atspi_accessible_get_action_iface(object) : nullptr;
        const bool done = action && Take(atspi_action_get_action_name(action, 0, nullptr)) == "activate" &&
                          atspi_action_do_action(action, 0, nullptr);
        for (gpointer held : {static_cast<gpointer>(action), static_cast<gpointer>(object),
                              static_cast<gpointer>(link), static_cast<gpointer>(hypertext)}) {
            if (held)
                g_object_unref(held);
        }
        return done;
    }

    // A markup file to show instead of the demonstration.
    std::string file_;
    pid_t pid_ = 0;
    AtspiAccessible* app_ = nullptr;
    AtspiAccessible* document_ = nullptr;
};

}  // namespace

TEST_F(ScreenReader, TheViewIsADocumentWithTheDemonstrationsTextAndLinksThatOpen)
{
    AtspiText* text = atspi_accessible_get_text_iface(document_);
    ASSERT_NE(text, nullptr);
    const int count = atspi_text_get_character_count(text, nullptr);
    const std::string all = Take(atspi_text_get_text(text, 0, count, nullptr));
    EXPECT_EQ(all, DemonstrationText());
    g_object_unref(text);

    const std::vector<LinkSeen> links = Links();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].uri, "www.debian.org");
    EXPECT_EQ(links[1].uri, "www.gnu.org");
    // Each covers its anchor's text.
    EXPECT_EQ(all.substr(links[0].start, links[0].end - links[0].start), "Debian");
    EXPECT_EQ(all.substr(links[1].start, links[1].end - links[1].start), "GNU");

    ASSERT_TRUE(Activate(1));
    EXPECT_EQ(desktop->WaitForRecord(), (Args{"http://www.gnu.org"}));
    EXPECT_EQ(waitpid(pid_, nullptr, WNOHANG), 0) << "the program ended";
}

// A file of UTF-8 markup: the screen reader counts characters where the engine counts bytes.
class ScreenReaderOfUtf8 : public ScreenReader {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/accessible-XXXXXX.markup";
        const int fd = mkstemps(pattern, 7);
        ASSERT_GE(fd, 0);
        const std::string markup = "caf\xC3\xA9 \xE2\x82\xAC <a href=\"http://example.org/\xC3\xA9\">\xCE\xB1\xCE\xB2</a> end";
        ASSERT_EQ(write(fd, markup.data(), markup.size()), static_cast<ssize_t>(markup.size()));
        close(fd);
        file_ = pattern;
        ScreenReader::SetUp();
    }

    void TearDown() override
    {
        ScreenReader::TearDown();
        std::remove(file_.c_str());
    }
};

TEST_F(ScreenReaderOfUtf8, TextAndLinkRangesAreInCharacters)
{
    AtspiText* text = atspi_accessible_get_text_iface(document_);
    ASSERT_NE(text, nullptr);
    const int count = atspi_text_get_character_count(text, nullptr);
    EXPECT_EQ(count, 13);
    EXPECT_EQ(Take(atspi_text_get_text(text, 0, count, nullptr)), "caf\xC3\xA9 \xE2\x82\xAC \xCE\xB1\xCE\xB2 end");
    EXPECT_EQ(atspi_text_get_character_at_offset(text, 3, nullptr), 0xE9);
    EXPECT_EQ(Take(atspi_text_get_text(text, 7, 9, nullptr)), "\xCE\xB1\xCE\xB2");
    g_object_unref(text);
    const std::vector<LinkSeen> links = Links();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].uri, "http://example.org/\xC3\xA9");
    EXPECT_EQ(links[0].start, 7);
    EXPECT_EQ(links[0].end, 9);
}

// Presses key until count links said they gained the focus, or limit times.
void PressUntilLinksFocused(const std::string& key, size_t count, int limit = 40)
{
    for (int i = 0; i < limit && focusedLinks.size() < count; ++i) {
        ASSERT_TRUE(Shell("xdotool key " + key));
        WaitFor([&] { return focusedLinks.size() >= count; }, std::chrono::milliseconds(150));
    }
}

TEST_F(ScreenReader, EveryRoundOfTabReachesEveryLinkOnceFromTheFirstShiftTabFromTheLast)
{
    AtspiEventListener* listener = atspi_event_listener_new(FocusChanged, nullptr, nullptr);
    ASSERT_TRUE(atspi_event_listener_register(listener, "object:state-changed:focused", nullptr));
    focusedLinks.clear();
    // Each round goes through the buttons and the view before it comes to the links again.
    PressUntilLinksFocused("Tab", 6);
    EXPECT_EQ(focusedLinks, (Args{"Debian", "GNU", "Debian", "GNU", "Debian", "GNU"}));
    focusedLinks.clear();
    // From the last link, where the rounds left the focus, back through every round.
    PressUntilLinksFocused("shift+Tab", 5);
    EXPECT_EQ(focusedLinks, (Args{"Debian", "GNU", "Debian", "GNU", "Debian"}));
    atspi_event_listener_deregister(listener, "object:state-changed:focused", nullptr);
    g_object_unref(listener);
}

// A file of two paragraphs, a line feed in the source, a bold red run and a link too long for a
// line, and lines enough below to scroll.
class ScreenReaderOfText : public ScreenReader {
protected:
    void SetUp() override
    {
        std::string link = "Link ";
        for (int i = 0; i < 12; ++i)
            link += "wrapping link text ";
        link += "end";
        std::string markup = "First <b><font color=\"#FF0000\">bold red</font></b> words.\nSecond sentence here. <a href=\"x.html\">" +
                             link + "</a> after.<p>Next paragraph.";
        for (int i = 0; i < 60; ++i)
            markup += "<br>Line " + std::to_string(i);
        char pattern[] = "/tmp/accessible-XXXXXX.markup";
        const int fd = mkstemps(pattern, 7);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, markup.data(), markup.size()), static_cast<ssize_t>(markup.size()));
        close(fd);
        file_ = pattern;
        linkText_ = link;
        ScreenReader::SetUp();
        text_ = atspi_accessible_get_text_iface(document_);
        ASSERT_NE(text_, nullptr);
        all_ = Take(atspi_text_get_text(text_, 0, -1, nullptr));
    }

    void TearDown() override
    {
        if (text_)
            g_object_unref(text_);
        ScreenReader::TearDown();
        std::remove(file_.c_str());
    }

    // The string of the unit at offset, with its range.
    std::string At(int offset, AtspiTextGranularity granularity, int* start = nullptr, int* end = nullptr)
    {
        AtspiTextRange* range = atspi_text_get_string_at_offset(text_, offset, granularity, nullptr);
        if (!range)
            return "<none>";
        std::string found = range->content ? range->content : "";
        if (start)
            *start = range->start_offset;
        if (end)
            *end = range->end_offset;
        g_boxed_free(ATSPI_TYPE_TEXT_RANGE, range);
        return found;
    }

    AtspiRect Extents(int offset)
    {
        AtspiRect* rect = atspi_text_get_character_extents(text_, offset, ATSPI_COORD_TYPE_SCREEN, nullptr);
        AtspiRect copy = rect ? *rect : AtspiRect{-1, -1, -1, -1};
        g_free(rect);
        return copy;
    }

    AtspiRect ViewExtents()
    {
        AtspiComponent* component = atspi_accessible_get_component_iface(document_);
        AtspiRect* rect = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr);
        g_object_unref(component);
        AtspiRect copy = rect ? *rect : AtspiRect{-1, -1, -1, -1};
        g_free(rect);
        return copy;
    }

    int Offset(const std::string& part) { return static_cast<int>(g_utf8_strlen(all_.c_str(), static_cast<gssize>(all_.find(part)))); }

    std::string linkText_;
    AtspiText* text_ = nullptr;
    std::string all_;
};

TEST_F(ScreenReaderOfText, TheTextAsShownByEveryUnitWithTheLinkNamedAsShown)
{
    // The line feed is a space, the wraps are no line ends: the first "\n" ends the paragraph.
    ASSERT_EQ(all_.find('\n'), all_.find(" after.") + 7) << all_.substr(0, 400);
    EXPECT_NE(all_.find("words. Second"), std::string::npos);
    const int link = Offset(linkText_);
    EXPECT_EQ(At(Offset("bold"), ATSPI_TEXT_GRANULARITY_WORD), "bold ");
    EXPECT_EQ(At(Offset("ere."), ATSPI_TEXT_GRANULARITY_SENTENCE), "Second sentence here. ");
    EXPECT_EQ(At(Offset("Next"), ATSPI_TEXT_GRANULARITY_PARAGRAPH), "Next paragraph.\n");
    EXPECT_EQ(At(2, ATSPI_TEXT_GRANULARITY_CHAR), "r");
    // The link wraps: the line it starts on ends inside it, with its blank, and the next line
    // starts right after.
    int start = 0;
    int end = 0;
    const std::string line = At(link, ATSPI_TEXT_GRANULARITY_LINE, &start, &end);
    EXPECT_LT(end, link + static_cast<int>(linkText_.size()));
    EXPECT_EQ(line.back(), ' ');
    int nextStart = 0;
    At(end, ATSPI_TEXT_GRANULARITY_LINE, &nextStart);
    EXPECT_EQ(nextStart, end);

    AtspiHypertext* hypertext = atspi_accessible_get_hypertext_iface(document_);
    AtspiHyperlink* hyperlink = atspi_hypertext_get_link(hypertext, 0, nullptr);
    AtspiAccessible* object = atspi_hyperlink_get_object(hyperlink, 0, nullptr);
    EXPECT_EQ(Take(atspi_accessible_get_name(object, nullptr)), linkText_);
    // Its extents are its runs': as high as two lines at least, as wide as the view's text.
    AtspiComponent* component = atspi_accessible_get_component_iface(object);
    AtspiRect* bounds = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr);
    const AtspiRect first = Extents(link);
    const AtspiRect last = Extents(link + static_cast<int>(linkText_.size()) - 1);
    EXPECT_EQ(bounds->y, first.y);
    EXPECT_EQ(bounds->y + bounds->height, last.y + last.height);
    EXPECT_GT(last.y, first.y);
    g_free(bounds);
    for (gpointer held : {static_cast<gpointer>(component), static_cast<gpointer>(object),
                          static_cast<gpointer>(hyperlink), static_cast<gpointer>(hypertext)})
        g_object_unref(held);
}

TEST_F(ScreenReaderOfText, CharactersStandInTheirRunWhereTheViewShowsThemWithTheRunsAttributes)
{
    const int bold = Offset("bold red");
    gint start = 0;
    gint end = 0;
    GHashTable* attributes = atspi_text_get_attribute_run(text_, bold + 2, FALSE, &start, &end, nullptr);
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(start, bold);
    EXPECT_EQ(end, bold + 8);
    EXPECT_STREQ(static_cast<const char*>(g_hash_table_lookup(attributes, "weight")), "700");
    EXPECT_STREQ(static_cast<const char*>(g_hash_table_lookup(attributes, "fg-color")), "65535,0,0");
    g_hash_table_unref(attributes);
    attributes = atspi_text_get_attribute_run(text_, 1, FALSE, &start, &end, nullptr);
    EXPECT_STREQ(static_cast<const char*>(g_hash_table_lookup(attributes, "weight")), "400");
    EXPECT_EQ(end, bold);
    g_hash_table_unref(attributes);

    // The run's characters side by side, in the run's rectangle where the view shows it: the
    // engine's layout of the file, whose first line stands as it does at any width, moved to
    // where the view is on the screen.
    AtspiRect* run = atspi_text_get_range_extents(text_, bold, bold + 8, ATSPI_COORD_TYPE_SCREEN, nullptr);
    const AtspiRect view = ViewExtents();
    FILE* runs = popen((std::string(ORVANTO_RENDER) + " --width 2000 --height 1 --runs " + file_).c_str(), "r");
    ASSERT_NE(runs, nullptr);
    char row[4096];
    int laid[4] = {-1, -1, -1, -1};
    while (std::fgets(row, sizeof row, runs)) {
        const char* rect = std::strstr(row, "\"rect\":[");
        if (std::strstr(row, "\"text\":\"bold red\"") && rect)
            std::sscanf(rect, "\"rect\":[%d,%d,%d,%d]", &laid[0], &laid[1], &laid[2], &laid[3]);
    }
    pclose(runs);
    EXPECT_EQ((std::vector<int>{run->x, run->y, run->width, run->height}),
              (std::vector<int>{view.x + laid[0], view.y + laid[1], laid[2] - laid[0], laid[3] - laid[1]}));
    int x = run->x;
    for (int i = bold; i < bold + 8; ++i) {
        const AtspiRect character = Extents(i);
        EXPECT_EQ(character.x, x) << i;
        EXPECT_GT(character.width, 0) << i;
        EXPECT_EQ(character.y, run->y);
        EXPECT_EQ(character.height, run->height);
        x += character.width;
        // The point in its middle is its own.
        EXPECT_EQ(atspi_text_get_offset_at_point(text_, character.x + character.width / 2, character.y + character.height / 2,
                                                 ATSPI_COORD_TYPE_SCREEN, nullptr),
                  i);
    }
    EXPECT_EQ(x, run->x + run->width);
    g_free(run);
}

// The caret's moves as screen readers hear them.
std::vector<int> caretMoves;

void CaretMoved(AtspiEvent* event, void* /*data*/)
{
    caretMoves.push_back(event->detail1);
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

TEST_F(ScreenReaderOfText, TheCaretSetScrollsIntoViewAndIsHeard)
{
    AtspiEventListener* listener = atspi_event_listener_new(CaretMoved, nullptr, nullptr);
    ASSERT_TRUE(atspi_event_listener_register(listener, "object:text-caret-moved", nullptr));
    caretMoves.clear();
    const int target = Offset("Line 59");
    const AtspiRect view = ViewExtents();
    EXPECT_GE(Extents(target).y, view.y + view.height) << "already in view";
    EXPECT_EQ(atspi_text_get_caret_offset(text_, nullptr), 0);
    EXPECT_TRUE(atspi_text_set_caret_offset(text_, target, nullptr));
    EXPECT_EQ(atspi_text_get_caret_offset(text_, nullptr), target);
    EXPECT_TRUE(WaitFor([] { return !caretMoves.empty(); }));
    EXPECT_EQ(caretMoves, std::vector<int>{target});
    const AtspiRect shown = Extents(target);
    EXPECT_GE(shown.y, view.y);
    EXPECT_LE(shown.y + shown.height, view.y + view.height);
    EXPECT_FALSE(atspi_text_set_caret_offset(text_, static_cast<int>(g_utf8_strlen(all_.c_str(), -1)) + 1, nullptr));
    atspi_event_listener_deregister(listener, "object:text-caret-moved", nullptr);
    g_object_unref(listener);
}

TEST_F(ScreenReaderOfText, CaretBrowsingOnF7MovesTheCaretByTheArrowsAndOffAgainTheyLeaveIt)
{
    AtspiEventListener* listener = atspi_event_listener_new(CaretMoved, nullptr, nullptr);
    ASSERT_TRUE(atspi_event_listener_register(listener, "object:text-caret-moved", nullptr));
    auto focused = [&] {
        AtspiStateSet* states = atspi_accessible_get_state_set(document_);
        const bool has = atspi_state_set_contains(states, ATSPI_STATE_FOCUSED);
        g_object_unref(states);
        return has;
    };
    for (int i = 0; i < 6 && !focused(); ++i) {
        ASSERT_TRUE(Shell("xdotool key Tab"));
        WaitFor(focused, std::chrono::milliseconds(300));
    }
    ASSERT_TRUE(focused());
    caretMoves.clear();
    ASSERT_TRUE(Shell("xdotool key F7 Right Right Down"));
    ASSERT_TRUE(WaitFor([] { return caretMoves.size() >= 3; }));
    int lineStart = 0;
    AtspiTextRange* second = atspi_text_get_string_at_offset(text_, caretMoves.back(), ATSPI_TEXT_GRANULARITY_LINE, nullptr);
    lineStart = second->start_offset;
    g_boxed_free(ATSPI_TYPE_TEXT_RANGE, second);
    EXPECT_EQ((std::vector<int>{caretMoves[0], caretMoves[1]}), (std::vector<int>{1, 2}));
    // Down keeps the caret's place in the line.
    EXPECT_EQ(caretMoves[2], lineStart + 2);
    EXPECT_GT(lineStart, 2);
    EXPECT_EQ(atspi_text_get_caret_offset(text_, nullptr), caretMoves[2]);
    // Off again, the arrows leave the caret.
    caretMoves.clear();
    ASSERT_TRUE(Shell("xdotool key F7 Right Down"));
    WaitFor([] { return !caretMoves.empty(); }, std::chrono::milliseconds(500));
    EXPECT_TRUE(caretMoves.empty());
    atspi_event_listener_deregister(listener, "object:text-caret-moved", nullptr);
    g_object_unref(listener);
}

// The text changes as screen readers hear them: removed, inserted, as kind and length.
std::vector<std::string> textChanges;

// Only the document's: other widgets (the header bar's buttons) have data of their own.
AtspiAccessible* changingDocument = nullptr;

void TextChanged(AtspiEvent* event, void* /*data*/)
{
    if (event->source == changingDocument)
        textChanges.push_back(std::string(event->type) + " " + std::to_string(event->detail1) + " " +
                              std::to_string(event->detail2));
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

TEST_F(ScreenReaderOfText, ALiveReloadIsHeardAsTheTextReplacedWithTheCaptionAsTheDocumentsName)
{
    const char* name = std::strrchr(file_.c_str(), '/') + 1;
    EXPECT_NE(Take(atspi_accessible_get_name(document_, nullptr)).find(name), std::string::npos);
    AtspiEventListener* listener = atspi_event_listener_new(TextChanged, nullptr, nullptr);
    for (const char* kind : {"object:text-changed:delete", "object:text-changed:insert", "object:visible-data-changed"})
        ASSERT_TRUE(atspi_event_listener_register(listener, kind, nullptr));
    textChanges.clear();
    changingDocument = document_;
    const int before = atspi_text_get_character_count(text_, nullptr);
    FILE* file = std::fopen(file_.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("Reloaded text.", file);
    std::fclose(file);
    ASSERT_TRUE(WaitFor([] { return textChanges.size() >= 3; }));
    EXPECT_EQ(textChanges, (Args{"object:text-changed:delete 0 " + std::to_string(before),
                                 "object:text-changed:insert 0 14", "object:visible-data-changed 0 0"}));
    EXPECT_EQ(Take(atspi_text_get_text(text_, 0, -1, nullptr)), "Reloaded text.");
    for (const char* kind : {"object:text-changed:delete", "object:text-changed:insert", "object:visible-data-changed"})
        atspi_event_listener_deregister(listener, kind, nullptr);
    g_object_unref(listener);
}

TEST_F(ScreenReader, TheDemonstrationSelectsNothing)
{
    AtspiText* text = atspi_accessible_get_text_iface(document_);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(atspi_text_add_selection(text, 0, 5, nullptr));
    EXPECT_FALSE(atspi_text_set_selection(text, 0, 0, 5, nullptr));
    EXPECT_EQ(atspi_text_get_n_selections(text, nullptr), 0);
    g_object_unref(text);
}

namespace {

// What a clipboard client reads from the X selection ("primary" or "clipboard").
std::string XSelection(const std::string& selection)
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

// The selection's range as a screen reader reads it, {-1, -1} for none.
std::pair<int, int> SelectionOf(AtspiText* text)
{
    AtspiRange* range = atspi_text_get_selection(text, 0, nullptr);
    const std::pair<int, int> read = range ? std::pair<int, int>{range->start_offset, range->end_offset}
                                           : std::pair<int, int>{-1, -1};
    g_free(range);
    return read;
}

// The ranges the selection had each time readers heard it changed.
std::vector<std::pair<int, int>> selectionsHeard;
AtspiText* selectingText = nullptr;

void SelectionChanged(AtspiEvent* event, void* /*data*/)
{
    if (selectingText)
        selectionsHeard.push_back(SelectionOf(selectingText));
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

// A file's three lines in either encoding, the same text as shown: Windows-1252, where the view
// counts bytes that are characters and screen readers get two bytes of UTF-8 for "\xE9", and
// UTF-8, where the view counts bytes that are not characters.
struct SelectionFile {
    const char* name;
    std::string markup;
};

void PrintTo(const SelectionFile& file, std::ostream* out)
{
    *out << file.name;
}

class ScreenReaderOfSelection : public ScreenReader, public ::testing::WithParamInterface<SelectionFile> {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/accessible-XXXXXX.markup";
        const int fd = mkstemps(pattern, 7);
        ASSERT_GE(fd, 0);
        const std::string& markup = GetParam().markup;
        ASSERT_EQ(write(fd, markup.data(), markup.size()), static_cast<ssize_t>(markup.size()));
        close(fd);
        file_ = pattern;
        ScreenReader::SetUp();
        text_ = atspi_accessible_get_text_iface(document_);
        ASSERT_NE(text_, nullptr);
        ASSERT_EQ(Take(atspi_text_get_text(text_, 0, -1, nullptr)), kShown);
    }

    void TearDown() override
    {
        selectingText = nullptr;
        if (text_)
            g_object_unref(text_);
        ScreenReader::TearDown();
        std::remove(file_.c_str());
    }

    // The screen point of character offset's middle, nudged by dx.
    std::string Middle(int offset, int dx = 0)
    {
        AtspiRect* rect = atspi_text_get_character_extents(text_, offset, ATSPI_COORD_TYPE_SCREEN, nullptr);
        const std::string point =
            std::to_string(rect->x + rect->width / 2 + dx) + " " + std::to_string(rect->y + rect->height / 2);
        g_free(rect);
        return point;
    }

    static constexpr const char* kShown = "alpha b\xC3\xA9ta\ngamma delta epsilon\nzeta \xC3\xA9ta";
    AtspiText* text_ = nullptr;
};

}  // namespace

TEST_P(ScreenReaderOfSelection, ASelectionSetIsTheViewsOwnAndADragIsHeardWithItsRange)
{
    // A click gives the view the keyboard and selects nothing.
    ASSERT_TRUE(Shell("xdotool mousemove " + Middle(0) + " click 1"));
    ASSERT_TRUE(WaitFor([&] {
        AtspiStateSet* states = atspi_accessible_get_state_set(document_);
        const bool focused = atspi_state_set_contains(states, ATSPI_STATE_FOCUSED);
        g_object_unref(states);
        return focused;
    }));
    EXPECT_EQ(atspi_text_get_n_selections(text_, nullptr), 0);

    // "\xE9ta\ngamma": characters 7 to 16, whatever the file's bytes.
    EXPECT_TRUE(atspi_text_add_selection(text_, 7, 16, nullptr));
    EXPECT_EQ(atspi_text_get_n_selections(text_, nullptr), 1);
    EXPECT_EQ(SelectionOf(text_), (std::pair<int, int>{7, 16}));
    EXPECT_TRUE(WaitFor([] { return XSelection("primary") == "\xC3\xA9ta\ngamma"; })) << XSelection("primary");
    // The view's own: Shift+Right carries its end on.
    ASSERT_TRUE(Shell("xdotool key shift+Right"));
    EXPECT_TRUE(WaitFor([] { return XSelection("primary") == "\xC3\xA9ta\ngamma "; })) << XSelection("primary");
    EXPECT_EQ(SelectionOf(text_), (std::pair<int, int>{7, 17}));
    // The last line's "\xE9", set over the first selection; the text ends at 39.
    EXPECT_TRUE(atspi_text_set_selection(text_, 0, 37, 36, nullptr));
    EXPECT_TRUE(WaitFor([] { return XSelection("primary") == "\xC3\xA9"; })) << XSelection("primary");
    EXPECT_EQ(SelectionOf(text_), (std::pair<int, int>{36, 37}));
    EXPECT_FALSE(atspi_text_set_selection(text_, 0, 30, 40, nullptr));
    EXPECT_TRUE(atspi_text_remove_selection(text_, 0, nullptr));
    EXPECT_EQ(atspi_text_get_n_selections(text_, nullptr), 0);

    // A drag from inside "alpha" to inside "delta", over the first line's end.
    AtspiEventListener* listener = atspi_event_listener_new(SelectionChanged, nullptr, nullptr);
    ASSERT_TRUE(atspi_event_listener_register(listener, "object:text-selection-changed", nullptr));
    selectionsHeard.clear();
    selectingText = text_;
    ASSERT_TRUE(Shell("xdotool mousemove " + Middle(2, -2) + " mousedown 1"));
    ASSERT_TRUE(
        Shell("xdotool mousemove " + Middle(8) + " sleep 0.05 mousemove " + Middle(18, 1) + " sleep 0.1 mouseup 1"));
    EXPECT_TRUE(
        WaitFor([] { return !selectionsHeard.empty() && selectionsHeard.back() == std::pair<int, int>{2, 19}; }))
        << (selectionsHeard.empty() ? -1 : selectionsHeard.back().second);
    EXPECT_TRUE(WaitFor([] { return XSelection("primary") == "pha b\xC3\xA9ta\ngamma de"; })) << XSelection("primary");
    atspi_event_listener_deregister(listener, "object:text-selection-changed", nullptr);
    g_object_unref(listener);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, ScreenReaderOfSelection,
    ::testing::Values(
        SelectionFile{"Windows1252", "<font size=6>alpha b\xE9ta<br>gamma <a href=www.example.com>delta</a> "
                                     "epsilon<br>zeta \xE9ta</font>"},
        SelectionFile{"Utf8", "<font size=6>alpha b\xC3\xA9ta<br>gamma <a href=www.example.com>delta</a> "
                              "epsilon<br>zeta \xC3\xA9ta</font>"}),
    [](const ::testing::TestParamInfo<SelectionFile>& file) { return std::string(file.param.name); });
