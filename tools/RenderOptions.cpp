#include "tools/RenderOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

const char* const kRenderUsage =
    "usage: orvanto-render [--width W] [--height H] [--dpi D] [--hover X,Y]\n"
    "                      [--encoding=windows-1252|utf-8|auto]\n"
    "                      (--pieces | --runs | --png FILE) [MARKUP_FILE]\n";

namespace {

constexpr int kMaxDpi = 10000;

bool ParseInt(const std::string& text, int& value)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool ParsePoint(const std::string& text, std::pair<int, int>& point)
{
    const size_t comma = text.find(',');
    return comma != std::string::npos && ParseInt(text.substr(0, comma), point.first) &&
           ParseInt(text.substr(comma + 1), point.second);
}

}  // namespace

bool ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& options, std::string& error)
{
    int modes = 0;
    bool haveFile = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        auto value = [&]() -> const std::string& { return args[++i]; };
        int number = 0;
        if (arg.rfind("--encoding=", 0) == 0 || arg == "--encoding") {
            if (arg == "--encoding" && !hasValue) {
                error = arg + " needs a value";
                return false;
            }
            const std::string name = arg == "--encoding" ? value() : arg.substr(arg.find('=') + 1);
            CodePageChoice encoding{};
            if (!ParseCodePageChoice(name, encoding)) {
                error = "--encoding takes windows-1252, utf-8 or auto, not '" + name + "'";
                return false;
            }
            options.encoding = encoding;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--pieces" || arg == "--runs") {
            options.mode = arg == "--pieces" ? RenderMode::Pieces : RenderMode::Runs;
            ++modes;
        } else if (arg == "--png" || arg == "--width" || arg == "--height" || arg == "--dpi" || arg == "--hover") {
            if (!hasValue) {
                error = arg + " needs a value";
                return false;
            }
            const std::string& v = value();
            if (arg == "--png") {
                options.mode = RenderMode::Png;
                options.pngPath = v;
                ++modes;
            } else if (arg == "--hover") {
                std::pair<int, int> point;
                if (!ParsePoint(v, point)) {
                    error = "--hover takes X,Y in document pixels, not '" + v + "'";
                    return false;
                }
                options.hover = point;
            } else if (!ParseInt(v, number)) {
                error = arg + " takes a whole number, not '" + v + "'";
                return false;
            } else if (arg == "--dpi") {
                if (number < 1 || number > kMaxDpi) {
                    error = "--dpi takes a resolution from 1 to 10000";
                    return false;
                }
                options.dpi = number;
            } else {
                (arg == "--width" ? options.width : options.height) = number;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option '" + arg + "'";
            return false;
        } else if (haveFile) {
            error = "only one markup file may be given";
            return false;
        } else {
            options.markupPath = arg;
            haveFile = true;
        }
    }
    if (options.help)
        return true;
    if (modes != 1) {
        error = "give exactly one of --pieces, --runs and --png";
        return false;
    }
    return true;
}
