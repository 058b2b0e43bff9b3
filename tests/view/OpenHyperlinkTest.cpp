#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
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
    const std::string commandLike = "a;b|c&d `touch " + witness + "` $(touch " + witness + ") >x";
    const std::string addressLike = "http://www.debian.org/?q=$(touch${IFS}" + witness + ")&r=1;x|y";
    struct Case {
        std::string target;
        Args received;
    };
    const Case cases[] = {
        // The shell takes it: the program sees the shell's address, not the bare target.
        {"www.debian.org", {"http://www.debian.org"}},
        // The shell finds no such file; the program registered for web pages gets the target.
        {"page.htm", {"page.htm"}},
        {"my page.htm", {"my page.htm"}},
        {"say \"hi\" \\\"there\\", {"say \"hi\" \\\"there\\"}},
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
        {TextEncoding::Windows1252, "caf\xE9.htm"},
        {TextEncoding::Utf8, "caf\xC3\xA9.htm"},
    };
    for (const auto& c : cases) {
        view->layout.encoding = c.encoding;
        desktop->ClearRecord();
        EXPECT_GT(view->OpenHyperlink(c.target.c_str(), SW_SHOW), 32u) << c.target;
        EXPECT_EQ(desktop->WaitForRecord(), (Args{"caf\xC3\xA9.htm"})) << c.target;
    }
}

// Targets the shell refuses reach the program registered for web pages as one argument that it
// cannot read as an option; the browser here would run the command of a --gpu-launcher option.
TEST(OpenHyperlink, RegisteredProgramTakesNoTargetForAnOption)
{
    const auto view = NewView();
    const std::string witness = desktop->Root() + "/a-launcher-ran";
    const std::string launcher = "--gpu-launcher=touch " + witness;
    const std::string missing = desktop->Root() + "/missing page.htm";
    struct Case {
        std::string target;
        std::string received;
    };
    const Case cases[] = {
        {launcher, "./" + launcher},
        {"-x", "./-x"},
        {"--", "./--"},
        {"+cmd", "./+cmd"},
        {"@file", "./@file"},
        {"  ", "./  "},
        // Nothing handles mail here, so the shell refuses it too; it goes unchanged.
        {"mailto:someone@example.org", "mailto:someone@example.org"},
        {missing, missing},
        {"pages/-x.htm", "pages/-x.htm"},
    };
    for (const Case& c : cases) {
        desktop->ClearRecord();
        EXPECT_EQ(view->OpenHyperlink(c.target.c_str(), SW_SHOW), 33u) << c.target;
        EXPECT_EQ(desktop->WaitForRecord(), (Args{c.received})) << c.target;
    }
    EXPECT_FALSE(std::filesystem::exists(witness));
}

TEST(OpenHyperlink, RefusesCommandLineLongerThanItsBuffer)
{
    const auto view = NewView();
    // "\"<browser>\" " and the target together; one byte more than the 519 the buffer holds.
    const size_t prefix = desktop->Browser().size() + 4;
    const std::string target(520 - prefix, 'a');
    desktop->ClearRecord();
    EXPECT_EQ(view->OpenHyperlink(target.c_str(), SW_SHOW), SE_ERR_OOM);

    const std::string fits(519 - prefix, 'a');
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
