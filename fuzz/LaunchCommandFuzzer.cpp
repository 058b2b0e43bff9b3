// The command line for a link's registered program: whatever the template and the target, the
// buffer is never written past its end, and a line that is built gives the target back as one
// argument of its own, the template's arguments before it untouched. That argument never
// begins with '-' or '+', and is the target itself or, for a target that does not begin with an
// ASCII letter or digit, '/', '.' or '\\', "./" and the target.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/shell/CommandLine.h"
#include "view/BuildLaunchCommand.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool StartsPlainly(const std::string& target)
{
    if (target.empty())
        return true;
    const char first = target[0];
    return std::strchr("/.\\", first) != nullptr || (first >= '0' && first <= '9') ||
           ((first | 0x20) >= 'a' && (first | 0x20) <= 'z');
}

struct Built {
    bool fits;
    std::vector<std::string> arguments;
};

// In a heap block of exactly the buffer's size, so that a write past its end is caught.
Built Build(const std::string& commandTemplate, const std::string& target)
{
    const auto command = std::make_unique<char[]>(kLaunchCommandSize);
    std::memcpy(command.get(), commandTemplate.c_str(), commandTemplate.size() + 1);
    const bool fits = BuildLaunchCommand(command.get(), target.c_str()) == 0;
    if (!fits) {
        Require(commandTemplate == command.get());
        return {false, {}};
    }
    return {true, SplitCommandLine(command.get())};
}

}  // namespace

// The first byte says whether the template is taken as it is or read as a desktop entry's Exec
// line, as the registry gives it; the template runs to the first zero byte, the target after it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool fromExec = (data[0] & 1) != 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t zero = rest.find('\0');
    std::string commandTemplate = rest.substr(0, zero);
    std::string target = zero == std::string::npos ? std::string() : rest.substr(zero + 1);
    target = target.substr(0, target.find('\0'));
    if (fromExec)
        commandTemplate = ExecToCommandLine(commandTemplate);
    if (commandTemplate.size() >= static_cast<std::size_t>(kLaunchCommandSize))
        return 0;

    const Built built = Build(commandTemplate, target);
    // A plain one-word target shows which arguments the template itself contributes.
    const Built plain = Build(commandTemplate, "x");
    if (!built.fits)
        return 0;
    Require(plain.fits);
    Require(!built.arguments.empty());
    const std::string& argument = built.arguments.back();
    Require(argument.empty() || (argument[0] != '-' && argument[0] != '+'));
    Require(argument == (StartsPlainly(target) ? target : "./" + target));
    Require(std::string(MakeTargetArgument(target.c_str())) == argument);
    Require(plain.arguments.size() == built.arguments.size() && plain.arguments.back() == "x");
    Require(std::equal(built.arguments.begin(), built.arguments.end() - 1, plain.arguments.begin()));
    return 0;
}
