// A file's view in a window on the screen: the hovered link's tooltip shows where it leads, and
// its context menu opens it here or in a new window or copies its address; the middle button
// opens it in a new window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/window/WindowHandle.h"
#include "tests/app/FlowDialog.h"
#include "view/LinkFollower.h"

namespace {

const char kTarget[] = "file:///tmp/nowhere/next%20page%20%C3%BC.markup";

struct Followed {
    std::string fileName;
    std::string fragment;
    bool newWindow;

    bool operator==(const Followed& other) const
    {
        return fileName == other.fileName && fragment == other.fragment && newWindow == other.newWindow;
    }
};

class RecordingFollower : public LinkFollower {
public:
    void ShowLinkedDocument(const std::string& fileName, const std::string& fragment, bool newWindow) override
    {
        followed.push_back(Followed{fileName, fragment, newWindow});
    }
    void LeavingForAnchor(POINT /*scroll*/) override {}
    std::vector<Followed> followed;
};

std::string ToolTipOf(HWND view)
{
    gchar* text = gtk_widget_get_tooltip_text(view->client);
    std::string copy = text ? text : "";
    g_free(text);
    return copy;
}

// The labels of the menu popped up for the view, mnemonics marked; empty when none shows.
std::vector<std::string> ShownMenu(HWND view)
{
    std::vector<std::string> labels;
    for (GList* menu = gtk_menu_get_for_attach_widget(view->client); menu; menu = menu->next) {
        if (!gtk_widget_get_mapped(GTK_WIDGET(menu->data)))
            continue;
        GList* items = gtk_container_get_children(GTK_CONTAINER(menu->data));
        for (GList* item = items; item; item = item->next)
            labels.emplace_back(gtk_menu_item_get_label(GTK_MENU_ITEM(item->data)));
        g_list_free(items);
    }
    return labels;
}

std::string ClipboardText()
{
    gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    std::string copy = text ? text : "";
    g_free(text);
    return copy;
}

TEST(LinkMenu, TheTooltipAndTheContextMenuGiveTheResolvedTarget)
{
    FlowLog log;
    // The demonstration's view reads Windows-1252: its 0xFC is the target's ü.
    FlowDialog dialog(log, "<font size=6><a href=\"next page \xFC.markup\">Next</a> plain</font>");
    RecordingFollower follower;
    WindowScript& script = dialog.script;
    script.WaitUntil("the view is on the screen", [&] { return dialog.ViewReady(); });
    script.Then("the view shows a file", [&] {
        dialog.view->baseUri = "file:///tmp/nowhere/start.markup";
        dialog.view->linkFollower = &follower;
    });
    dialog.HoverOntoLink(0);
    script.WaitUntil("the tooltip is the resolved target", [&] { return ToolTipOf(dialog.view->m_hWnd) == kTarget; });

    const auto menu = [&](const std::string& keys, size_t followedCount) {
        script.Then("a right click on the link", [] { EXPECT_EQ(std::system("xdotool click 3"), 0); },
                    [&] { return !ShownMenu(dialog.view->m_hWnd).empty(); });
        script.Then("the menu's entries", [&] {
            EXPECT_EQ(ShownMenu(dialog.view->m_hWnd),
                      (std::vector<std::string>{"_Open Link", "Open Link in New _Window", "Copy _Link Address"}));
        });
        script.Then("keys " + keys, [keys] { EXPECT_TRUE(XSession::PressKeys(keys)); },
                    [&, followedCount] {
                        return ShownMenu(dialog.view->m_hWnd).empty() && follower.followed.size() == followedCount;
                    });
    };
    menu("Down Down Down Return", 0);
    script.Then("the address is on the clipboard", [&] { EXPECT_EQ(ClipboardText(), kTarget); });
    menu("Down Down Return", 1);
    menu("Down Return", 2);
    script.Then("the middle button", [] { EXPECT_EQ(std::system("xdotool click 2"), 0); },
                [&] { return follower.followed.size() == 3; });
    script.Then("each opened the local document", [&] {
        const std::string name = "/tmp/nowhere/next page \xC3\xBC.markup";
        EXPECT_EQ(follower.followed,
                  (std::vector<Followed>{{name, "", true}, {name, "", false}, {name, "", true}}));
    });
    dialog.DoModal();
    EXPECT_TRUE(script.Finished());
}

TEST(LinkMenu, WithTextSelectedTheMenuCopiesItFirst)
{
    FlowLog log;
    FlowDialog dialog(log, "<font size=6>Some <a href=\"next.markup\">Next</a> plain</font>");
    RecordingFollower follower;
    WindowScript& script = dialog.script;
    script.WaitUntil("the view is on the screen", [&] { return dialog.ViewReady(); });
    script.Then("the view shows a file, its first word selected", [&] {
        dialog.view->baseUri = "file:///tmp/nowhere/start.markup";
        dialog.view->linkFollower = &follower;
        dialog.view->selectable = 1;
        dialog.view->selection.Reset(dialog.view->layout);
        EXPECT_TRUE(dialog.view->selection.Select(0, 4));
    });
    dialog.HoverOntoLink(0);
    script.Then("a right click on the link", [] { EXPECT_EQ(std::system("xdotool click 3"), 0); },
                [&] { return !ShownMenu(dialog.view->m_hWnd).empty(); });
    script.Then("the menu's entries", [&] {
        EXPECT_EQ(ShownMenu(dialog.view->m_hWnd),
                  (std::vector<std::string>{"_Copy", "_Open Link", "Open Link in New _Window", "Copy _Link Address"}));
    });
    script.Then("Copy chosen", [] { EXPECT_TRUE(XSession::PressKeys("Down Return")); },
                [&] { return ShownMenu(dialog.view->m_hWnd).empty(); });
    script.Then("the selection is on the clipboard, no link followed", [&] {
        EXPECT_EQ(ClipboardText(), "Some");
        EXPECT_TRUE(follower.followed.empty());
    });
    dialog.DoModal();
    EXPECT_TRUE(script.Finished());
}

}  // namespace
