#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/base/TextEncoding.h"
#include "platform/shell/CommandLine.h"
#include "platform/shell/Shell.h"

extern char** environ;

namespace {

constexpr UINT kStarted = 33;

UINT CodeForSpawnError(int error)
{
    switch (error) {
    case ENOENT:
        return SE_ERR_FNF;
    case ENOTDIR:
        return SE_ERR_PNF;
    case ENOMEM:
    case EAGAIN:
        return 0;
    default:
        return ERROR_BAD_FORMAT;
    }
}

// Collects the program's exit status whenever it ends, so that it leaves no zombie, without
// holding up the caller.
void ReapLater(pid_t pid)
{
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // Without a thread the child stays a zombie until we exit; it was started all the same.
    }
}

}  // namespace

UINT WinExec(LPCSTR commandLine, UINT showCmd)
{
    (void)showCmd;  // the desktop decides how a new window appears
    std::vector<std::string> arguments = SplitCommandLine(commandLine != nullptr ? commandLine : "");
    if (arguments.empty() || arguments[0].empty())
        return SE_ERR_FNF;
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argument = ValidUtf8(argument);
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0)
        return CodeForSpawnError(error);
    ReapLater(pid);
    return kStarted;
}
