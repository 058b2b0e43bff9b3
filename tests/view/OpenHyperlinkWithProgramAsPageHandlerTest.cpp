// A desktop where this program's own entry is the default for web pages and nothing handles
// https: no link comes back to the program, and what nothing else opens is refused.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/shell/Shell.h"
#include "tests/support/TestDesktop.h"
#include "view/COrvantoView.h"

namespace {

TestDesktop* const desktop = TestDesktop::Install(false, false, true);

TEST(OpenHyperlinkWithProgramAsPageHandler, NothingIsStartedAndTheShellsCodeIsTold)
{
    const std::unique_ptr<COrvantoView> view(
        static_cast<COrvantoView*>(RUNTIME_CLASS(COrvantoView)->CreateObject()));
    const std::string page = desktop->Root() + "/page.htm";
    WriteFile(page, "<html><body>page</body></html>\n");
    desktop->ClearRecord();
    for (const std::string& target : {std::string("https://www.debian.org/"), std::string("www.debian.org"), page,
                                      "file://" + page})
        EXPECT_EQ(view->OpenHyperlink(target.c_str(), SW_SHOW), SE_ERR_NOASSOC) << target;
    // The program's entry starts the recording script: had it been chosen, it would show by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(desktop->Recorded());
    EXPECT_EQ(desktop->Runs(), 0);
}

}  // namespace
