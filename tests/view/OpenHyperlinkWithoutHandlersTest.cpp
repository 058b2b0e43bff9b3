#include <gtest/gtest.h>

#include <memory>

#include "platform/shell/Shell.h"
#include "tests/support/TestDesktop.h"
#include "view/COrvantoView.h"

namespace {

TestDesktop* const desktop = TestDesktop::Install(false);

TEST(OpenHyperlinkWithoutHandlers, GivesTheShellsCode)
{
    const std::unique_ptr<COrvantoView> view(
        static_cast<COrvantoView*>(RUNTIME_CLASS(COrvantoView)->CreateObject()));
    // No program is registered for web pages, so the shell's own refusal is what comes back.
    EXPECT_EQ(view->OpenHyperlink("page.htm", SW_SHOW), SE_ERR_FNF);
    EXPECT_EQ(view->OpenHyperlink("www.debian.org", SW_SHOW), SE_ERR_NOASSOC);
    EXPECT_EQ(view->OpenHyperlink("mailto:someone@example.org", SW_SHOW), SE_ERR_NOASSOC);
}

}  // namespace
