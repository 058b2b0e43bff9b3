// Clicks on links in a window on the screen, on a desktop where this program's own entry is the
// only handler of web pages and nothing handles https: no second window of the program is
// started, and the failure is told in a message box.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/FlowDialog.h"
#include "tests/support/TestDesktop.h"

namespace {

TestDesktop* const desktop = TestDesktop::Install(false, false, true);

using Events = std::vector<std::string>;

TEST(LinkClickWithProgramAsPageHandler, AnHttpsLinkStartsNothingAndIsTold)
{
    desktop->ClearRecord();
    FlowLog log;
    FlowDialog dialog(log, "<a href=https://www.debian.org/>web</a>");
    WindowScript& script = dialog.script;
    script.CloseWhenShown("Orvanto2");
    script.WaitUntil("the view is on the screen", [&] { return dialog.ViewReady(); });
    script.Then("one link", [&] { ASSERT_EQ(dialog.view->layout.links.GetSize(), 1); });
    dialog.HoverOntoLink(0);
    dialog.Click();
    script.Then("the box was closed before the click returned", [&] {
        ASSERT_EQ(log.boxes.size(), 1u);
        EXPECT_EQ(log.boxes.back().text,
                  "Unable to open hyperlink:\r\nThere is no application associated\nwith the given filename extension.");
        EXPECT_EQ(log.LastClick(), (Events{"click", "message box shown", "closing Orvanto2", "click returns"}));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
    // The program's entry starts the recording script: had it been chosen, it would show by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(desktop->Recorded());
}

}  // namespace
