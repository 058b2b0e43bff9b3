// The desktop's program for web pages is one that runs in a terminal, as a text editor's entry
// does; started from a command line it would have none.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/shell/Registry.h"
#include "platform/shell/Shell.h"
#include "tests/support/TestDesktop.h"
#include "view/COrvantoView.h"

namespace {

TestDesktop* const desktop = TestDesktop::Install(true, true);

TEST(OpenHyperlinkWithTerminalHandler, RegistryOffersNoProgramAndTheShellsCodeIsTold)
{
    const std::string commandKey = std::string(TestDesktop::BrowserId()) + "\\shell\\open\\command";
    for (const std::string& subKey : {std::string(".htm"), commandKey}) {
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_QUERY_VALUE, &key), ERROR_FILE_NOT_FOUND)
            << subKey;
        if (key != nullptr)
            RegCloseKey(key);
    }

    const std::unique_ptr<COrvantoView> view(
        static_cast<COrvantoView*>(RUNTIME_CLASS(COrvantoView)->CreateObject()));
    desktop->ClearRecord();
    EXPECT_EQ(view->OpenHyperlink("page.htm", SW_SHOW), SE_ERR_FNF);
    EXPECT_EQ(view->OpenHyperlink("+:!touch x", SW_SHOW), SE_ERR_FNF);
    EXPECT_EQ(view->OpenHyperlink("www.debian.org", SW_SHOW), SE_ERR_NOASSOC);
    // A program started anyway would have written its record by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(desktop->Recorded());
}

}  // namespace
