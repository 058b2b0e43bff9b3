#include "tools/RenderOptions.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/device/ImageDevice.h"

const char* const kRenderUsage =
    "usage: orvanto-render [-w W] [--height H] [--dpi D] [--hover X,Y] [--fit]\n"
    "                      [--background #RRGGBB] [--page-size=a4|letter|WxH]\n"
    "                      [--encoding=windows-1252|utf-8|auto] [--format=markup|html]\n"
    "                      (--pieces | --runs | --png FILE | [-o FILE] [-f png|pdf|svg])\n"
    "                      [MARKUP_FILE]\n";

const char* const kRenderHelp =
    "Lays markup out as Orvanto2's view does, and prints the pieces or runs or paints the view.\n"
    "The markup is read from MARKUP_FILE, or from standard input when it is absent or \"-\".\n"
    "\n"
    "What to give (exactly one):\n"
    "      --pieces             print the reader's styled pieces, one JSON object a line\n"
    "      --runs               print the laid-out runs, one JSON object a line, and then\n"
    "                           {\"docHeight\":N}\n"
    "      --png FILE           paint the view's client area into FILE as PNG\n"
    "  -o, --output FILE        paint it into FILE as PNG, PDF or SVG, told by -f or else\n"
    "                           by the name's ending (.png, .pdf, .svg); a PDF is pages\n"
    "                           (--page-size) and keeps the text as text, SVG draws\n"
    "                           outlines with the text invisible over them; a pixel is\n"
    "                           1/D inch\n"
    "  -f, --output-format F    paint it as F: png, pdf or svg; without -o onto standard\n"
    "                           output\n"
    "\n"
    "The view:\n"
    "  -w, --width W            the client area's width in pixels\n"
    "      --height H           its height; both default to the size the program's main\n"
    "                           dialog gives its view\n"
    "      --dpi D              the resolution fonts are sized for, 1 to 10000 (default 96)\n"
    "      --hover X,Y          first make the link under document point X,Y hot, as the\n"
    "                           pointer would\n"
    "      --encoding E         the markup's bytes as windows-1252, utf-8 or auto (UTF-8\n"
    "                           with a byte order mark, or valid UTF-8, plain ASCII too;\n"
    "                           else Windows-1252), the default for a file and standard\n"
    "                           input; for HTML first a <meta> charset in the first\n"
    "                           1024 bytes\n"
    "      --format F           read the file as markup or html (default: html for a name\n"
    "                           ending in .html or .htm, else markup)\n"
    "\n"
    "Images:\n"
    "      --fit                make the image as tall as the document instead of the view;\n"
    "                           a PDF then is one page of the view's width, failing with\n"
    "                           status 1 past PDF's 200 inches rather than cut\n"
    "      --background #RRGGBB the document's background colour instead of the dialog's\n"
    "\n"
    "PDF:\n"
    "      --page-size SIZE     a4 (the default), letter or WxH in points: the document is\n"
    "                           laid out at the page's width within half-inch margins and\n"
    "                           cut into pages between lines, links kept as links\n"
    "\n"
    "  -h, --help               show this help and exit\n"
    "      --version            show the version and exit\n"
    "\n"
    "A FILE of \"-\" is standard output, where -o - without -f writes PNG. An option's value\n"
    "follows it as --width=300, --width 300, -w300 or -w 300; a long name may be shortened while\n"
    "it stays unambiguous, and \"--\" ends the options. An image is 1 to 32767 pixels a side, and a\n"
    "PNG at most 67108864 pixels in all. --runs and --pieces take any width and height.\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be read or written, 2 for a usage error.\n";

namespace {

constexpr int kMaxDpi = 10000;

struct OptionName {
    const char* name;
    bool takesValue;
};

const OptionName kOptions[] = {
    {"background", true}, {"dpi", true},     {"encoding", true}, {"fit", false},  {"format", true},
    {"height", true},     {"help", false},   {"hover", true},    {"output", true}, {"output-format", true},
    {"page-size", true},  {"pieces", false}, {"png", true},      {"runs", false},  {"version", false},
    {"width", true},
};

// The short options, each the long one it stands for.
const std::pair<char, const char*> kShortOptions[] = {
    {'f', "output-format"}, {'h', "help"}, {'o', "output"}, {'w', "width"},
};

const OptionName* FindLongOption(const char* name)
{
    for (const OptionName& option : kOptions) {
        if (std::string(name) == option.name)
            return &option;
    }
    return nullptr;
}

// What the options said of the output, settled once all are read since -f and -o may come in
// either order.
struct OutputChoice {
    int modes = 0;
    bool png = false;
    bool output = false;
    std::optional<ImageFormat> format;
};

bool ParseImageFormat(const std::string& text, ImageFormat& format)
{
    if (text == "png")
        format = ImageFormat::Png;
    else if (text == "pdf")
        format = ImageFormat::Pdf;
    else if (text == "svg")
        format = ImageFormat::Svg;
    else
        return false;
    return true;
}

// The option that name is, or begins while naming only one; null with error said otherwise.
const OptionName* FindOption(const std::string& name, std::string& error)
{
    std::vector<const OptionName*> matches;
    for (const OptionName& option : kOptions) {
        if (name == option.name)
            return &option;
        if (!name.empty() && std::string(option.name).compare(0, name.size(), name) == 0)
            matches.push_back(&option);
    }
    if (matches.size() == 1)
        return matches.front();
    if (matches.empty()) {
        error = "unknown option '--" + name + "'";
    } else {
        error = "option '--" + name + "' is ambiguous:";
        for (const OptionName* match : matches)
            error += std::string(" --") + match->name;
    }
    return nullptr;
}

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

bool ParseHexColor(const std::string& text, COLORREF& color)
{
    if (text.size() != 7 || text[0] != '#' ||
        !std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
        return false;
    const unsigned long rgb = std::strtoul(text.c_str() + 1, nullptr, 16);
    color = RGB(static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb));
    return true;
}

bool FormatOfName(const std::string& path, ImageFormat& format)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return false;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ParseImageFormat(extension, format);
}

bool ApplyOption(const std::string& name, const std::string& value, RenderOptions& options,
                 OutputChoice& output, std::string& error)
{
    int number = 0;
    if (name == "help") {
        options.help = !options.version;
    } else if (name == "version") {
        options.version = !options.help;
    } else if (name == "pieces" || name == "runs") {
        options.mode = name == "pieces" ? RenderMode::Pieces : RenderMode::Runs;
        ++output.modes;
    } else if (name == "fit") {
        options.fit = true;
    } else if (name == "png" || name == "output") {
        if (value.empty()) {
            error = "--" + name + " needs a file name";
            return false;
        }
        (name == "png" ? output.png : output.output) = true;
        options.mode = RenderMode::Image;
        options.outputPath = value;
        ++output.modes;
    } else if (name == "output-format") {
        ImageFormat format{};
        if (!ParseImageFormat(value, format)) {
            error = "--output-format takes png, pdf or svg, not '" + value + "'";
            return false;
        }
        output.format = format;
    } else if (name == "background") {
        COLORREF color = 0;
        if (!ParseHexColor(value, color)) {
            error = "--background takes a colour as #RRGGBB, not '" + value + "'";
            return false;
        }
        options.background = color;
    } else if (name == "page-size") {
        PageSize size{};
        if (!ParsePageSize(value, size)) {
            error = "--page-size takes a4, letter or WxH in points (90 to 14400 a side), not '" + value + "'";
            return false;
        }
        options.pageSize = size;
    } else if (name == "encoding") {
        EncodingChoice encoding{};
        if (!ParseEncodingChoice(value, encoding)) {
            error = "--encoding takes windows-1252, utf-8 or auto, not '" + value + "'";
            return false;
        }
        options.encoding = encoding;
    } else if (name == "format") {
        MarkupFormat format{};
        if (!ParseMarkupFormat(value, format)) {
            error = "--format takes markup or html, not '" + value + "'";
            return false;
        }
        options.markupFormat = format;
    } else if (name == "hover") {
        std::pair<int, int> point;
        if (!ParsePoint(value, point)) {
            error = "--hover takes X,Y in document pixels, not '" + value + "'";
            return false;
        }
        options.hover = point;
    } else if (!ParseInt(value, number)) {
        error = "--" + name + " takes a whole number, not '" + value + "'";
        return false;
    } else if (name == "dpi") {
        if (number < 1 || number > kMaxDpi) {
            error = "--dpi takes a resolution from 1 to 10000";
            return false;
        }
        options.dpi = number;
    } else {
        (name == "width" ? options.width : options.height) = number;
    }
    return true;
}

// The image's format and file from --png, --output and --output-format together.
bool SettleOutput(const OutputChoice& output, RenderOptions& options, std::string& error)
{
    if (output.modes == 0 && output.format) {
        options.mode = RenderMode::Image;
        options.outputPath = "-";
    } else if (output.modes != 1) {
        error = "give exactly one of --pieces, --runs, --png, --output and --output-format";
        return false;
    }
    if (options.mode != RenderMode::Image) {
        if (output.format) {
            error = "--output-format is for an image, not for --pieces or --runs";
            return false;
        }
        return true;
    }
    if (output.png) {
        if (output.format && *output.format != ImageFormat::Png) {
            error = "--png paints PNG: give --output for another format";
            return false;
        }
        options.format = ImageFormat::Png;
    } else if (output.format) {
        options.format = *output.format;
    } else if (options.outputPath == "-") {
        options.format = ImageFormat::Png;
    } else if (!FormatOfName(options.outputPath, options.format)) {
        error = "--output cannot tell the format of '" + options.outputPath +
                "': name a .png, .pdf or .svg file, or give --output-format";
        return false;
    }
    return true;
}

// Reads the option args[i] is, moving i past its value; false with error said when it is none.
bool ReadLongOption(const std::vector<std::string>& args, size_t& i, RenderOptions& options,
                    OutputChoice& output, std::string& error)
{
    const std::string& arg = args[i];
    const size_t equals = arg.find('=');
    const size_t nameLength = equals == std::string::npos ? equals : equals - 2;
    const OptionName* option = FindOption(arg.substr(2, nameLength), error);
    if (!option)
        return false;
    const std::string name = std::string("--") + option->name;
    std::string value;
    if (equals != std::string::npos) {
        if (!option->takesValue) {
            error = "option '" + name + "' takes no value";
            return false;
        }
        value = arg.substr(equals + 1);
    } else if (option->takesValue) {
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return false;
        }
        value = args[++i];
    }
    return ApplyOption(option->name, value, options, output, error);
}

// A short option: its value joined to it ("-w300") or the next argument.
bool ReadShortOption(const std::vector<std::string>& args, size_t& i, RenderOptions& options,
                     OutputChoice& output, std::string& error)
{
    const std::string& arg = args[i];
    const OptionName* option = nullptr;
    for (const auto& [letter, name] : kShortOptions) {
        if (arg[1] == letter)
            option = FindLongOption(name);
    }
    if (!option || (!option->takesValue && arg.size() > 2)) {
        error = "unknown option '" + arg + "'";
        return false;
    }
    std::string value;
    if (option->takesValue) {
        if (arg.size() > 2) {
            value = arg.substr(2);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            error = std::string("-") + arg[1] + " needs a value";
            return false;
        }
    }
    return ApplyOption(option->name, value, options, output, error);
}

}  // namespace

bool ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& options, std::string& error)
{
    OutputChoice output;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.compare(0, 2, "--") == 0) {
            if (!ReadLongOption(args, i, options, output, error))
                return false;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            if (!ReadShortOption(args, i, options, output, error))
                return false;
        } else if (options.markupGiven) {
            error = "only one markup file may be given";
            return false;
        } else {
            options.markupPath = arg;
            options.markupGiven = true;
        }
    }
    if (options.help || options.version)
        return true;
    if (!SettleOutput(output, options, error))
        return false;
    if (options.pageSize && (options.mode != RenderMode::Image || options.format != ImageFormat::Pdf || options.fit)) {
        error = "--page-size is for a PDF of pages, without --fit";
        return false;
    }
    return true;
}

int MaxImageHeight(ImageFormat format, int width)
{
    if (format != ImageFormat::Png || width < 1)
        return ImageDevice::kMaxSide;
    return static_cast<int>(std::min<long long>(ImageDevice::kMaxSide, ImageDevice::kMaxPixels / width));
}

bool CheckImageSize(ImageFormat format, int width, int height, std::string& error)
{
    const std::string side = std::to_string(ImageDevice::kMaxSide);
    for (const auto& [name, value] : {std::make_pair("width", width), std::make_pair("height", height)}) {
        if (value < 1) {
            error = std::string("an image needs a ") + name + " of at least 1 pixel, not " + std::to_string(value);
            return false;
        }
        if (value > ImageDevice::kMaxSide) {
            error = std::string("an image's ") + name + " of " + std::to_string(value) +
                    " pixels is beyond the limit of " + side + " pixels a side";
            return false;
        }
    }
    if (height > MaxImageHeight(format, width)) {
        error = "a PNG of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels is beyond the limit of " + std::to_string(ImageDevice::kMaxPixels) + " pixels in all";
        return false;
    }
    return true;
}
