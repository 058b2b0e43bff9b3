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
#include <functional>
#include <string>
#include <thread>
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
