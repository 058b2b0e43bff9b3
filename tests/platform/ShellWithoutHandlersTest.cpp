#include <gtest/gtest.h>

#include <cstdint>

#include "platform/shell/Registry.h"
#include "platform/shell/Shell.h"
#include "tests/support/TestDesktop.h"

namespace {

TestDesktop* const desktop = TestDesktop::Install(false);

TEST(ShellWithoutHandlers, NothingOpensAndTheRegistryIsEmpty)
{
    const std::string page = desktop->Root() + "/page.htm";
    WriteFile(page, "<html><body>page</body></html>\n");
    for (const std::string& target : {std::string("www.debian.org"), std::string("http://x.org/"), page}) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(
                      ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOW)),
                  SE_ERR_NOASSOC)
            << target;
    }
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, ".htm", 0, KEY_QUERY_VALUE, &key), ERROR_FILE_NOT_FOUND);
}

}  // namespace
