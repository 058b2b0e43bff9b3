// A desktop where this program's own entry is the default for web pages and a browser is there
// too, for web pages and http addresses: links go to the browser, never back to the program.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/shell/Shell.h"
#include "tests/support/TestDesktop.h"
#include "view/COrvantoView.h"

namespace {

TestDesktop* const desktop = TestDesktop::Install(true, false, true);

using Args = std::vector<std::string>;

TEST(OpenHyperlinkBesideProgram, ThePageGoesToTheBrowserAndTheRegistryNamesIt)
{
    const std::unique_ptr<COrvantoView> view(
        static_cast<COrvantoView*>(RUNTIME_CLASS(COrvantoView)->CreateObject()));
    const std::string page = desktop->Root() + "/page.htm";
    WriteFile(page, "<html><body>page</body></html>\n");
    // Both entries start the recording script; the program's says so first.
    const struct {
        std::string target;
        Args received;
    } cases[] = {
        {page, {page}},
        {"https://www.debian.org/", {"https://www.debian.org/"}},
    };
    for (const auto& c : cases) {
        desktop->ClearRecord();
        EXPECT_GT(view->OpenHyperlink(c.target.c_str(), SW_SHOW), 32u) << c.target;
        EXPECT_EQ(desktop->WaitForRecord(), c.received) << c.target;
    }
    char buffer[260] = ".htm";
    ASSERT_EQ(view->GetRegistryDefault(HKEY_CLASSES_ROOT, buffer, buffer), ERROR_SUCCESS);
    EXPECT_STREQ(buffer, TestDesktop::BrowserId());
}

}  // namespace
