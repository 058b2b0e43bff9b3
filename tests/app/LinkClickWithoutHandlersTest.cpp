// Clicks on links in a window on the screen, on a desktop with no handler for anything: each
// failed launch is told in a message box, which the click handler waits for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/FlowDialog.h"
#include "tests/support/TestDesktop.h"

namespace {

TestDesktop* const desktop = TestDesktop::Install(false);

using Events = std::vector<std::string>;

TEST(LinkClickWithoutHandlers, EachFailedLaunchIsToldInABoxTheClickWaitsFor)
{
    FlowLog log;
    FlowDialog dialog(log, "<a href=page.htm>page</a> gap <a href=www.debian.org>web</a>");
    WindowScript& script = dialog.script;
    script.CloseWhenShown("Orvanto2");
    script.WaitUntil("the view is on the screen", [&] { return dialog.ViewReady(); });
    script.Then("two links", [&] { ASSERT_EQ(dialog.view->layout.links.GetSize(), 2); });
    dialog.PointBetweenLinks(0, 1);
    dialog.Click();
    script.Then("nothing was shown", [&] {
        EXPECT_EQ(log.LastClick(), (Events{"click", "click returns"}));
        EXPECT_TRUE(log.boxes.empty());
    });

    struct Case {
        int link;
        const char* text;
    };
    const Case cases[] = {
        // No such file, and nothing registered for web pages: the shell's own code is told.
        {0, "Unable to open hyperlink:\r\nThe specified file was not found."},
        {1, "Unable to open hyperlink:\r\nThere is no application associated\nwith the given filename extension."},
    };
    for (const Case& c : cases) {
        dialog.HoverOntoLink(c.link);
        dialog.Click();
        script.Then("the box was closed before the click returned", [&, c] {
            ASSERT_FALSE(log.boxes.empty());
            EXPECT_EQ(log.boxes.back().title, "Orvanto2");
            EXPECT_EQ(log.boxes.back().text, c.text);
            EXPECT_EQ(log.LastClick(), (Events{"click", "message box shown", "closing Orvanto2", "click returns"}));
            const WatchedView& view = *dialog.view;
            EXPECT_EQ(view.beforeClick.overLink, 1);
            EXPECT_EQ(view.beforeClick.hot[static_cast<size_t>(c.link)], 1);
            EXPECT_TRUE(view.beforeClick == view.afterClick);
        });
    }
    script.WaitUntil("the hand is up again over the link", [&] {
        return dialog.view->overLink == 1 && script.x.CursorName() == "pointer";
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(log.boxes.size(), 2u);
}

}  // namespace
