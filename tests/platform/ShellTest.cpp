#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/shell/BrowserTarget.h"
#include "platform/shell/Registry.h"
#include "platform/shell/Shell.h"
#include "tests/support/TestDesktop.h"

namespace {

TestDesktop* const desktop = TestDesktop::Install(true);

using Args = std::vector<std::string>;

UINT Open(const std::string& target)
{
    return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(
        ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOW)));
}

// The default value of a key of HKEY_CLASSES_ROOT, or the status that kept it from being read.
struct Read {
    LONG status;
    std::string value;
};

Read ReadDefault(const char* subKey)
{
    HKEY key = nullptr;
    LONG status = RegOpenKeyExA(HKEY_CLASSES_ROOT, subKey, 0, KEY_QUERY_VALUE, &key);
    if (status != ERROR_SUCCESS)
        return {status, ""};
    char value[260] = "untouched";
    LONG size = sizeof value;
    status = RegQueryValueA(key, nullptr, value, &size);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    if (status != ERROR_SUCCESS)
        return {status, ""};
    EXPECT_EQ(size, static_cast<LONG>(std::strlen(value) + 1));
    return {status, value};
}

std::string OpenCommandKey()
{
    return std::string(TestDesktop::BrowserId()) + "\\shell\\open\\command";
}

// The browser here takes web pages only.
TEST(BrowserTarget, WebAddressesAndTheDocumentsTheBrowserTakes)
{
    const std::string page = desktop->Root() + "/kinds page.htm";
    WriteFile(page, "<html><body>page</body></html>\n");
    const std::string runnablePage = desktop->Root() + "/kinds-runnable.htm";
    WriteFile(runnablePage, "<html><body>page</body></html>\n", 0755);
    const std::string text = desktop->Root() + "/kinds.txt";
    WriteFile(text, "text\n");
    const std::string script = desktop->Root() + "/kinds.sh";
    WriteFile(script, "#!/bin/sh\n");
    const std::string entry = desktop->Root() + "/kinds.desktop";
    WriteFile(entry, "[Desktop Entry]\nType=Application\nName=X\nExec=true\n");
    const struct {
        std::string target;
        bool forBrowser;
    } cases[] = {
        {"http://www.debian.org/", true},
        {"HTTPS://www.debian.org/", true},
        {"ftp://ftp.debian.org/", true},
        {"www.debian.org", true},
        {"www.debian.org/a b", false},
        {page, true},
        {"file://" + desktop->Root() + "/kinds%20page.htm", true},
        {runnablePage, false},
        {text, false},
        {script, false},
        {entry, false},
        {"file://" + entry, false},
        {desktop->Root(), false},
        {desktop->Root() + "/missing.htm", false},
        {"/dev/null", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"view-source:http://www.debian.org/", false},
        {"smb://host/share", false},
        {"mailto:someone@example.org", false},
        {"x-unknown:thing", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsBrowserTarget(c.target), c.forBrowser) << c.target;
}

TEST(ShellExecute, OpensTargetsWithTheDefaultHandler)
{
    const std::string page = desktop->Root() + "/page one.htm";
    WriteFile(page, "<html><body>page</body></html>\n");
    struct Case {
        std::string target;
        Args received;
    };
    const Case cases[] = {
        {"www.debian.org", {"http://www.debian.org"}},
        {"WWW.debian.org/a/b?c=d", {"http://WWW.debian.org/a/b?c=d"}},
        {"http://example.org/x y", {"http://example.org/x y"}},
        {"https://example.org/", {"https://example.org/"}},
        // A file reaches the handler as its path.
        {page, {page}},
        {"file://" + desktop->Root() + "/page%20one.htm", {page}},
    };
    for (const Case& c : cases) {
        desktop->ClearRecord();
        EXPECT_GT(Open(c.target), 32u) << c.target;
        EXPECT_EQ(desktop->WaitForRecord(), c.received) << c.target;
    }
    EXPECT_EQ(WaitForZombiesToGo(), 0);
}

TEST(ShellExecute, RefusesWhatItCannotOpen)
{
    const std::string binary = desktop->Root() + "/data.bin";
    WriteFile(binary, std::string("\x00\x01\x02\xFF\xFE", 5));
    struct Case {
        std::string target;
        UINT code;
    };
    const Case cases[] = {
        {"page.htm", SE_ERR_FNF},
        {"", SE_ERR_FNF},
        {"debian.org", SE_ERR_FNF},
        {"www.", SE_ERR_FNF},
        {"www.debian org", SE_ERR_FNF},
        {desktop->Root() + "/missing.htm", SE_ERR_FNF},
        {"file://" + desktop->Root() + "/missing.htm", SE_ERR_FNF},
        {"mailto:someone@example.org", SE_ERR_NOASSOC},
        {"nosuchscheme:x", SE_ERR_NOASSOC},
        {binary, SE_ERR_NOASSOC},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Open(c.target), c.code) << "target: " << c.target;
    EXPECT_EQ(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(
                  ShellExecuteA(nullptr, "print", "www.debian.org", nullptr, nullptr, SW_SHOW))),
              SE_ERR_NOASSOC);
}

TEST(Registry, GivesThePageHandlerAndItsCommand)
{
    const Read type = ReadDefault(".htm");
    EXPECT_EQ(type.status, ERROR_SUCCESS);
    EXPECT_EQ(type.value, TestDesktop::BrowserId());
    EXPECT_EQ(ReadDefault(".HTM").value, TestDesktop::BrowserId());

    const Read command = ReadDefault(OpenCommandKey().c_str());
    EXPECT_EQ(command.status, ERROR_SUCCESS);
    EXPECT_EQ(command.value, "\"" + desktop->Browser() + "\" %1");
    const std::string upper = std::string(TestDesktop::BrowserId()) + "\\SHELL\\Open\\Command";
    EXPECT_EQ(ReadDefault(upper.c_str()).value, command.value);
}

TEST(Registry, HasNoOtherKeys)
{
    const std::string keys[] = {
        ".html",
        "htm",
        "",
        std::string(TestDesktop::BrowserId()) + "\\shell\\open",
        std::string(TestDesktop::BrowserId()) + "\\shell\\open\\command\\x",
        "other.desktop\\shell\\open\\command",
        "\\shell\\open\\command",
    };
    for (const std::string& key : keys)
        EXPECT_EQ(ReadDefault(key.c_str()).status, ERROR_FILE_NOT_FOUND) << key;
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, nullptr, 0, KEY_QUERY_VALUE, &key), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, ValueLongerThanBufferIsNotRead)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, ".htm", 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    const auto needed = static_cast<LONG>(std::strlen(TestDesktop::BrowserId()) + 1);

    char value[260];
    std::memset(value, 'x', sizeof value);
    LONG size = needed - 1;  // no room for the terminating zero
    EXPECT_EQ(RegQueryValueA(key, nullptr, value, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, needed);
    EXPECT_EQ(value[0], 'x');

    size = needed;
    EXPECT_EQ(RegQueryValueA(key, nullptr, value, &size), ERROR_SUCCESS);
    EXPECT_STREQ(value, TestDesktop::BrowserId());
    EXPECT_EQ(value[needed], 'x');  // nothing written past the value

    size = 0;
    EXPECT_EQ(RegQueryValueA(key, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, needed);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST(WinExec, StartsProgramWithSplitArguments)
{
    desktop->ClearRecord();
    const std::string line = "\"" + desktop->Browser() + "\"  http://www.debian.org \"a b\" c\\\"d \"\"";
    EXPECT_EQ(WinExec(line.c_str(), SW_SHOW), 33u);
    EXPECT_EQ(desktop->WaitForRecord(), (Args{"http://www.debian.org", "a b", "c\"d", ""}));
}

// The text is UTF-8, what the desktop takes: a target and arguments pass unchanged.
TEST(ShellAndWinExec, PassUtf8AsItIs)
{
    desktop->ClearRecord();
    EXPECT_GT(Open("http://example.org/\xC3\xBC" "ber"), 32u);
    EXPECT_EQ(desktop->WaitForRecord(), (Args{"http://example.org/\xC3\xBC" "ber"}));
    desktop->ClearRecord();
    const std::string line = "\"" + desktop->Browser() + "\" caf\xC3\xA9 \xE4\xB8\xAD";
    EXPECT_EQ(WinExec(line.c_str(), SW_SHOW), 33u);
    EXPECT_EQ(desktop->WaitForRecord(), (Args{"caf\xC3\xA9", "\xE4\xB8\xAD"}));
    EXPECT_EQ(WaitForZombiesToGo(), 0);
}

TEST(WinExec, NamesWhyProgramDidNotStart)
{
    const std::string plain = desktop->Root() + "/plain file";
    WriteFile(plain, "#!/bin/sh\nexit 0\n", 0644);
    const std::string garbage = desktop->Root() + "/garbage";
    WriteFile(garbage, std::string("\x7F\x01junk\x00", 7), 0755);
    struct Case {
        std::string line;
        UINT code;
    };
    const Case cases[] = {
        {"orvanto-no-such-program --x", 2},
        {desktop->Root() + "/missing", 2},
        {"", 2},
        {"   ", 2},
        {"\"\" x", 2},
        {"\"" + plain + "\"", 11},
        {garbage, 11},
        {desktop->Root(), 11},  // a folder
        {"\"" + plain + "/below\"", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WinExec(c.line.c_str(), SW_SHOW), c.code) << "line: " << c.line;
}

TEST(WinExec, LeavesNoZombie)
{
    const std::string line = "\"" + desktop->Browser() + "\" x";
    for (int i = 0; i < 3; ++i) {
        desktop->ClearRecord();
        ASSERT_EQ(WinExec(line.c_str(), SW_SHOW), 33u);
        ASSERT_TRUE(desktop->WaitForRecord().has_value());
    }
    EXPECT_EQ(WaitForZombiesToGo(), 0);
}

}  // namespace
