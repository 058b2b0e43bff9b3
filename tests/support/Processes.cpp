#include "tests/support/Processes.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The whole file, or nothing when it cannot be read to its end. Stream reads turn a failing
// read() (ESRCH once the process has ended) into a state bit; iterating the buffer would throw.
std::optional<std::string> ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return std::nullopt;
    std::string text;
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        text.append(chunk, static_cast<size_t>(in.gcount()));
    if (in.bad())
        return std::nullopt;
    return text;
}

}  // namespace

std::vector<ProcessEntry> ListProcesses()
{
    std::vector<ProcessEntry> processes;
    std::error_code error;
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const std::optional<std::string> status = ReadWhole(it->path() / "stat");
        const std::optional<std::string> commandLine = ReadWhole(it->path() / "cmdline");
        if (!status || !commandLine)
            continue;
        // pid (name) state ppid ...; the name may hold blanks and parentheses.
        const size_t close = status->rfind(')');
        if (close == std::string::npos)
            continue;
        ProcessEntry process;
        process.commandLine = *commandLine;
        std::istringstream rest(status->substr(close + 1));
        rest >> process.state >> process.parent;
        processes.push_back(std::move(process));
    }
    return processes;
}
