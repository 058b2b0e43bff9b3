#pragma once
// A desktop of the test's own: a temporary folder that the XDG variables point at, holding a
// recording "browser" (a script that writes the arguments it was started with to a file) and,
// when asked for, MIME associations that make it the handler of web pages and http addresses.
// Like a real browser it acts on an option given first: "--gpu-launcher=COMMAND" runs COMMAND.
// The real desktop and browser of the machine are never seen. Install it at namespace scope of
// a test binary, so that the variables are set before anything reads them.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

class TestDesktop : public ::testing::Environment {
public:
    // With inTerminal, the browser's entry asks for a terminal (Terminal=true), as a text
    // editor's does, and handles web pages only: http addresses have no handler. With
    // programHandlesPages, the program's own entry (org.orvanto.Orvanto2.desktop, starting the
    // recording script too, "as-the-program" first) is the default for web pages, as where it was installed last; the
    // browser, if any, stays the handler of http addresses and a candidate for web pages.
    static TestDesktop* Install(bool browserIsDefault, bool inTerminal = false, bool programHandlesPages = false);
    static const char* ProgramId() { return "org.orvanto.Orvanto2.desktop"; }

    void SetUp() override;
    void TearDown() override;

    const std::string& Root() const { return root_; }
    // Path of the recording browser; its folder name holds a blank.
    const std::string& Browser() const { return browser_; }
    static const char* BrowserId() { return "orvanto-test-browser.desktop"; }

    // Forgets what the browser recorded; call before each launch.
    void ClearRecord() const;
    // Whether the browser has written its record since ClearRecord.
    bool Recorded() const;
    // How many times the browser was started since ClearRecord.
    int Runs() const;
    // The arguments of the browser's next run, once it has written them; none if it has not run
    // within a generous while.
    std::optional<std::vector<std::string>> WaitForRecord() const;

private:
    TestDesktop(bool browserIsDefault, bool inTerminal, bool programHandlesPages)
        : browserIsDefault_(browserIsDefault), inTerminal_(inTerminal), programHandlesPages_(programHandlesPages)
    {
    }

    bool browserIsDefault_;
    bool inTerminal_;
    bool programHandlesPages_;
    std::string root_;
    std::string browser_;
    std::string record_;
};

// Children of this process that have ended and were never reaped, once those that were about to
// be reaped had a generous while for it.
int WaitForZombiesToGo();

void WriteFile(const std::string& path, const std::string& text, int mode = 0644);
