#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/shell/Registry.h"
#include "platform/shell/Shell.h"
#include "tests/support/TestDesktop.h"
#include "view/COrvantoView.h"

namespace {

TestDesktop* const desktop = TestDesktop::Install(true);

using Args = std::vector<std::string>;

std::unique_ptr<COrvantoView> NewView()
{
    return std::unique_ptr<COrvantoView>(
        static_cast<COrvantoView*>(RUNTIME_CLASS(COrvantoView)->CreateObject()));
}

TEST(OpenHyperlink, ShellFirstThenRegisteredProgram)
{
    const auto view = NewView();
    // Any command interpreter that saw a target would make this file.
    const std::string witness = desktop->Root() + "/an-interpreter-ran";
    const std::string commandLike = "ftp://host/a;b|c&d `touch " + witness + "` $(touch " + witness + ") >x";
    const std::string addressLike = "http://www.debian.org/?q=$(touch${IFS}" + witness + ")&r=1;x|y";
    struct Case {
        std::string target;
        Args received;
    };
    const Case cases[] = {
        // The shell takes it: the program sees the shell's address, not the bare target.
        {"www.debian.org", {"http://www.debian.org"}},
        // Nothing handles ftp here; the program registered for web pages gets the target.
        {"ftp://ftp.debian.org/page.htm", {"ftp://ftp.debian.org/page.htm"}},
        {"ftp://host/my page.htm", {"ftp://host/my page.htm"}},
        {"ftp://host/say \"hi\" \\\"there\\", {"ftp://host/say \"hi\" \\\"there\\"}},
        // Nothing a command interpreter would read reaches one.
        {commandLike, {commandLike}},
        {addressLike, {addressLike}},
    };
    for (const Case& c : cases) {
        desktop->ClearRecord();
        EXPECT_GT(view->OpenHyperlink(c.target.c_str(), SW_SHOW), 32u) << c.target;
        EXPECT_EQ(desktop->WaitForRecord(), c.received) << c.target;
    }
    EXPECT_FALSE(std::filesystem::exists(witness));
}

// A target is in the document's encoding; the desktop gets it in UTF-8.
TEST(OpenHyperlink, TargetsReachTheDesktopInUtf8WhateverTheDocumentsEncoding)
{
    const auto view = NewView();
    const struct {
        TextEncoding encoding;
        std::string target;
    } cases[] = {
        {TextEncoding::Windows1252, "ftp://host/caf\xE9.htm"},
        {TextEncoding::Utf8, "ftp://host/caf\xC3\xA9.htm"},
    };
    for (const auto& c : cases) {
        view->layout.encoding = c.encoding;
        desktop->ClearRecord();
        EXPECT_GT(view->OpenHyperlink(c.target.c_str(), SW_SHOW), 32u) << c.target;
        EXPECT_EQ(desktop->WaitForRecord(), (Args{"ftp://host/caf\xC3\xA9.htm"})) << c.target;
    }
}

// A browser is for web addresses and the documents it shows. Whatever else the shell refuses
// starts nothing: no scheme a browser would run (javascript:, data:, view-source:), none it is not
// for, no path of a file that runs or of none at all. The browser here would run the command of a
// --gpu-launcher option, as real browsers do.
TEST(OpenHyperlink, WhatTheShellRefusesGoesToTheBrowserOnlyWhenABrowserIsForIt)
{
    const auto view = NewView();
    const std::string witness = desktop->Root() + "/a-launcher-ran";
    const std::string launcher = "--gpu-launcher=touch " + witness;
    const std::string folder = desktop->Root() + "/files";
    std::filesystem::create_directories(folder);
    const std::string entry = folder + "/run.desktop";
    WriteFile(entry, "[Desktop Entry]\nType=Application\nName=Run\nExec=touch " + witness + "\n");
    const std::string script = folder + "/run.sh";
    WriteFile(script, "#!/bin/sh\ntouch " + witness + "\n", 0755);
    const std::string plainScript = folder + "/plain.sh";
    WriteFile(plainScript, "#!/bin/sh\ntouch " + witness + "\n");
    const std::string refused[] = {
        "javascript:alert(document.cookie)",
        "data:text/html,<script>alert(1)</script>",
        "view-source:http://www.debian.org/",
        "smb://host/share",
        "x-unknown-scheme:anything",
        "mailto:someone@example.org",
        entry,
        "file://" + entry,
        script,
        plainScript,
        folder,
        desktop->Root() + "/missing page.htm",
        "page.htm",
        launcher,
        "-x",
        "",
    };
    desktop->ClearRecord();
    for (const std::string& target : refused) {
        const UINT code = view->OpenHyperlink(target.c_str(), SW_SHOW);
        EXPECT_LE(code, 32u) << target;
        EXPECT_NE(code, 0u) << target;
    }
    // Had anything been started, it would have recorded by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(desktop->Runs(), 0);
    EXPECT_FALSE(desktop->Recorded());
    EXPECT_FALSE(std::filesystem::exists(witness));
}

TEST(OpenHyperlink, RefusesCommandLineLongerThanItsBuffer)
{
    const auto view = NewView();
    // "\"<browser>\" " and the target together; one byte more than the 519 the buffer holds.
    const std::string scheme = "ftp://";
    const size_t prefix = desktop->Browser().size() + 4 + scheme.size();
    const std::string target = scheme + std::string(520 - prefix, 'a');
    desktop->ClearRecord();
    EXPECT_EQ(view->OpenHyperlink(target.c_str(), SW_SHOW), ERROR_BAD_LENGTH);
    const std::string huge = scheme + std::string(200000, 'a');
    EXPECT_EQ(view->OpenHyperlink(huge.c_str(), SW_SHOW), ERROR_BAD_LENGTH);

    const std::string fits = scheme + std::string(519 - prefix, 'a');
    EXPECT_EQ(view->OpenHyperlink(fits.c_str(), SW_SHOW), 33u);
    EXPECT_EQ(desktop->WaitForRecord(), (Args{fits}));
}

TEST(GetRegistryDefault, ReadsIntoTheSameBuffer)
{
    const auto view = NewView();
    char buffer[260] = ".htm";
    ASSERT_EQ(view->GetRegistryDefault(HKEY_CLASSES_ROOT, buffer, buffer), ERROR_SUCCESS);
    EXPECT_STREQ(buffer, TestDesktop::BrowserId());
    std::strcat(buffer, "\\shell\\open\\command");
    ASSERT_EQ(view->GetRegistryDefault(HKEY_CLASSES_ROOT, buffer, buffer), ERROR_SUCCESS);
    EXPECT_EQ(std::string(buffer), "\"" + desktop->Browser() + "\" %1");

    char untouched[260] = "untouched";
    EXPECT_EQ(view->GetRegistryDefault(HKEY_CLASSES_ROOT, ".html", untouched), ERROR_FILE_NOT_FOUND);
    EXPECT_STREQ(untouched, "untouched");
}

}  // namespace
