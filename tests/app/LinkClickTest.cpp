// Clicks on links in a window on the screen, with a recording browser as the desktop's handler
// of web pages and http addresses.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "demo/MainView.h"
#include "model/CTextRun.h"
#include "tests/app/FlowDialog.h"
#include "tests/support/Processes.h"
#include "tests/support/TestDesktop.h"

namespace {

TestDesktop* const desktop = TestDesktop::Install(true);

using Args = std::vector<std::string>;

// The browser is running or has run. Right after a spawn the child's command line may still be
// empty, and a zombie's always is: a child of ours counts as the browser (nothing else here starts
// any); one that has already gone has written its record.
bool BrowserStarted()
{
    const std::string self = std::to_string(getpid());
    for (const ProcessEntry& process : ListProcesses()) {
        if (process.commandLine.find(desktop->Browser()) != std::string::npos || process.parent == self)
            return true;
    }
    return desktop->Recorded();
}

class LinkClick : public ::testing::Test {
protected:
    void SetUp() override
    {
        desktop->ClearRecord();
        // A browser of an earlier test that is still on its way out would count as started.
        for (int i = 0; i < 200 && BrowserStarted(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_FALSE(BrowserStarted());
    }
};

TEST_F(LinkClick, TheFirstDemonstrationLinkOpensItsSiteInTheBrowser)
{
    FlowLog log;
    FlowDialog dialog(log, kDemoMarkup);
    WindowScript& script = dialog.script;
    // A message box here is a failure, but must not hold the test up.
    script.CloseWhenShown("Orvanto2");
    script.WaitUntil("the view is on the screen", [&] { return dialog.ViewReady(); });
    script.Then("the first link is the site", [&] {
        ASSERT_GE(dialog.view->layout.links.GetSize(), 1);
        EXPECT_EQ(std::string(dialog.view->Link(0).text), "Debian");
        EXPECT_EQ(std::string(dialog.view->Link(0).linkTarget), "www.debian.org");
        dialog.view->launchedBeforeReturn = BrowserStarted;
    });
    dialog.HoverOntoLink(0);
    dialog.Click();
    script.Then("the click left the hover alone", [&] {
        const WatchedView& view = *dialog.view;
        EXPECT_EQ(view.beforeClick.overLink, 1);
        EXPECT_TRUE(view.beforeClick == view.afterClick);
        EXPECT_TRUE(view.launchSeenAtReturn) << "the handler returned before the browser was started";
    });
    script.WaitUntil("the hand is still up", [&] {
        return dialog.view->overLink == 1 && script.x.CursorName() == "pointer";
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(desktop->WaitForRecord(), (Args{"http://www.debian.org"}));
    EXPECT_TRUE(log.boxes.empty());
    EXPECT_EQ(log.LastClick(), (Args{"click", "click returns"}));
}

TEST_F(LinkClick, ADoubleClickOnALinkOpensItOnce)
{
    FlowLog log;
    FlowDialog dialog(log, kDemoMarkup);
    WindowScript& script = dialog.script;
    script.CloseWhenShown("Orvanto2");
    script.WaitUntil("the view is on the screen", [&] { return dialog.ViewReady(); });
    dialog.HoverOntoLink(0);
    dialog.DoubleClick();
    // The second press comes as a double click, which the view leaves alone; a later press is a
    // click again.
    script.Then("one click and one double click", [&] {
        EXPECT_EQ(dialog.view->clicks, 1);
        EXPECT_EQ(dialog.view->doubleClicks, 1);
        EXPECT_TRUE(desktop->WaitForRecord().has_value());
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(desktop->WaitForRecord(), (Args{"http://www.debian.org"}));
    // A second browser would have been started right after the first.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_EQ(desktop->Runs(), 1);
    EXPECT_TRUE(log.boxes.empty());
}

TEST_F(LinkClick, BetweenLinksNothingStartsAndAPageTheShellRefusesGoesToTheRegisteredProgram)
{
    FlowLog log;
    FlowDialog dialog(log, "<a href=\"ftp://host/my page.htm\">page</a> gap <a href=www.debian.org>web</a>");
    WindowScript& script = dialog.script;
    script.CloseWhenShown("Orvanto2");
    script.WaitUntil("the view is on the screen", [&] { return dialog.ViewReady(); });
    script.Then("two links", [&] {
        ASSERT_EQ(dialog.view->layout.links.GetSize(), 2);
        dialog.view->launchedBeforeReturn = BrowserStarted;
    });
    dialog.PointBetweenLinks(0, 1);
    dialog.Click();
    script.Then("nothing was started", [&] {
        EXPECT_FALSE(dialog.view->launchSeenAtReturn);
        EXPECT_EQ(dialog.view->beforeClick.overLink, 0);
        EXPECT_TRUE(dialog.view->beforeClick == dialog.view->afterClick);
    });
    dialog.HoverOntoLink(0);
    dialog.Click();
    script.Then("the click left the hover alone", [&] {
        EXPECT_TRUE(dialog.view->launchSeenAtReturn) << "the handler returned before the program was started";
        EXPECT_EQ(dialog.view->beforeClick.overLink, 1);
        EXPECT_TRUE(dialog.view->beforeClick == dialog.view->afterClick);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
    // The target, blank and all, as one argument of the program registered for web pages.
    EXPECT_EQ(desktop->WaitForRecord(), (Args{"ftp://host/my page.htm"}));
    EXPECT_TRUE(log.boxes.empty());
}

// The browser runs the command of a --gpu-launcher option, as real browsers do; a target
// written as one is no document a browser is for, and so is no script or unknown scheme: each
// starts nothing and is told in a box.
TEST_F(LinkClick, ATargetNoBrowserIsForStartsNothingAndIsTold)
{
    const std::string witness = desktop->Root() + "/launcher-ran";
    const std::string launcher = "--gpu-launcher=touch " + witness;
    FlowLog log;
    FlowDialog dialog(log, "<a href=\"" + launcher + "\">options</a> gap <a href=\"javascript:alert(1)\">script</a>");
    WindowScript& script = dialog.script;
    script.CloseWhenShown("Orvanto2");
    script.WaitUntil("the view is on the screen", [&] { return dialog.ViewReady(); });
    script.Then("the links' targets", [&] {
        ASSERT_EQ(dialog.view->layout.links.GetSize(), 2);
        EXPECT_EQ(std::string(dialog.view->Link(0).linkTarget), launcher);
        dialog.view->launchedBeforeReturn = BrowserStarted;
    });
    const char* const told[] = {
        "Unable to open hyperlink:\r\nThe specified file was not found.",
        "Unable to open hyperlink:\r\nThere is no application associated\nwith the given filename extension.",
    };
    for (int link = 0; link < 2; ++link) {
        dialog.HoverOntoLink(link);
        dialog.Click();
        script.Then("nothing was started and the box was shown", [&, link] {
            EXPECT_FALSE(dialog.view->launchSeenAtReturn);
            ASSERT_FALSE(log.boxes.empty());
            EXPECT_EQ(log.boxes.back().text, told[link]);
        });
    }
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(log.boxes.size(), 2u);
    EXPECT_FALSE(desktop->Recorded());
    EXPECT_FALSE(std::filesystem::exists(witness));
}

}  // namespace
