// The window layer's main() opens the display and then starts the one application object. In
// the window tests that application runs the tests, and their result is the exit status.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/CDemoApp.h"

namespace {

// The command line as given, for the test framework's flags.
std::vector<std::string> CommandLine()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> arguments;
    std::string argument;
    while (std::getline(in, argument, '\0'))
        arguments.push_back(argument);
    return arguments;
}

class TestApplication : public CDemoApp {
public:
    // The command line holds the test framework's flags, not the program's options.
    BOOL InitApplication() override { return TRUE; }

    BOOL InitInstance() override
    {
        std::vector<std::string> arguments = CommandLine();
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        int argc = static_cast<int>(arguments.size());
        ::testing::InitGoogleTest(&argc, argv.data());
        std::exit(RUN_ALL_TESTS());
    }
};

TestApplication theApp;

}  // namespace
