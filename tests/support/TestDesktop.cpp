#include "tests/support/TestDesktop.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/Processes.h"

namespace fs = std::filesystem;

TestDesktop* TestDesktop::Install(bool browserIsDefault, bool inTerminal, bool programHandlesPages)
{
    auto* desktop = new TestDesktop(browserIsDefault, inTerminal, programHandlesPages);
    ::testing::AddGlobalTestEnvironment(desktop);
    return desktop;
}

void WriteFile(const std::string& path, const std::string& text, int mode)
{
    std::ofstream(path, std::ios::binary) << text;
    chmod(path.c_str(), static_cast<mode_t>(mode));
}

void TestDesktop::SetUp()
{
    char pattern[] = "/tmp/orvanto-desktop-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    const std::string bin = root_ + "/my browser";
    browser_ = bin + "/record-browser";
    record_ = root_ + "/record";
    fs::create_directories(bin);
    fs::create_directories(root_ + "/data/applications");
    fs::create_directories(root_ + "/config");
    fs::create_directories(root_ + "/system");
    fs::create_directories(root_ + "/system-config");
    // The MIME database only, so that files get their types; no application of the machine.
    if (fs::exists("/usr/share/mime"))
        fs::create_directory_symlink("/usr/share/mime", root_ + "/system/mime");

    WriteFile(browser_,
              "#!/bin/sh\n"
              "case \"$1\" in --gpu-launcher=*) sh -c \"${1#--gpu-launcher=}\" ;; esac\n"
              "echo >> '" + record_ + ".runs'\n"
              "printf '%s\\0' \"$@\" > '" + record_ + ".part' && mv '" + record_ + ".part' '" +
                  record_ + "'\n",
              0755);
    WriteFile(root_ + "/data/applications/" + BrowserId(),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Recording Browser\n"
              "Exec=\"" + browser_ + "\" %u\n" +
                  (inTerminal_ ? "Terminal=true\nMimeType=text/html;\n"
                               : "MimeType=text/html;x-scheme-handler/http;x-scheme-handler/https;\n"));
    if (programHandlesPages_) {
        WriteFile(root_ + "/data/applications/" + ProgramId(),
                  "[Desktop Entry]\n"
                  "Type=Application\n"
                  "Name=Orvanto2\n"
                  "Exec=\"" + browser_ + "\" as-the-program %f\n"
                  "MimeType=text/html;\n");
    }
    if (browserIsDefault_ || programHandlesPages_) {
        std::string associations = std::string("[Default Applications]\n") + "text/html=" +
                                   (programHandlesPages_ ? ProgramId() : BrowserId()) + "\n";
        if (!inTerminal_ && browserIsDefault_)
            associations += std::string("x-scheme-handler/http=") + BrowserId() + "\n" +
                            "x-scheme-handler/https=" + BrowserId() + "\n";
        // The database that would list the browser among the page handlers is the system's,
        // which this desktop has none of; a user's choice lists it the same.
        if (programHandlesPages_ && browserIsDefault_)
            associations += std::string("[Added Associations]\ntext/html=") + BrowserId() + ";\n";
        WriteFile(root_ + "/config/mimeapps.list", associations);
    }
    if (!browserIsDefault_) {
        // Nothing may pick the browser up as a candidate either.
        fs::remove(root_ + "/data/applications/" + BrowserId());
    }

    setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    setenv("XDG_DATA_DIRS", (root_ + "/system").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root_ + "/system-config").c_str(), 1);
    unsetenv("XDG_CURRENT_DESKTOP");
    setenv("GIO_USE_VFS", "local", 1);
}

void TestDesktop::TearDown()
{
    if (!root_.empty())
        fs::remove_all(root_);
}

void TestDesktop::ClearRecord() const
{
    fs::remove(record_);
    fs::remove(record_ + ".runs");
}

int TestDesktop::Runs() const
{
    std::ifstream in(record_ + ".runs");
    int runs = 0;
    for (std::string line; std::getline(in, line);)
        ++runs;
    return runs;
}

bool TestDesktop::Recorded() const
{
    return fs::exists(record_);
}

std::optional<std::vector<std::string>> TestDesktop::WaitForRecord() const
{
    for (int i = 0; i < 400 && !fs::exists(record_); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!fs::exists(record_))
        return std::nullopt;
    std::ifstream in(record_, std::ios::binary);
    std::vector<std::string> arguments;
    std::string argument;
    while (std::getline(in, argument, '\0'))
        arguments.push_back(argument);
    return arguments;
}

namespace {

int CountZombieChildren()
{
    const std::string self = std::to_string(getpid());
    int zombies = 0;
    for (const ProcessEntry& process : ListProcesses()) {
        if (process.state == 'Z' && process.parent == self)
            ++zombies;
    }
    return zombies;
}

}  // namespace

int WaitForZombiesToGo()
{
    int zombies = CountZombieChildren();
    for (int i = 0; i < 200 && zombies > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        zombies = CountZombieChildren();
    }
    return zombies;
}
