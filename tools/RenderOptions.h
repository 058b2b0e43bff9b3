#pragma once
// The command line of orvanto-render.

#include <optional>
#include <string>
#include <vector>

#include "markup/MarkupEncoding.h"
#include "markup/MarkupFormat.h"
#include "platform/base/Win32Types.h"
#include "tools/PdfPages.h"

enum class RenderMode { Pieces, Runs, Image };
enum class ImageFormat { Png, Pdf, Svg };

struct RenderOptions {
    std::optional<int> width;
    std::optional<int> height;
    int dpi = 96;
    std::optional<std::pair<int, int>> hover;
    RenderMode mode = RenderMode::Pieces;
    ImageFormat format = ImageFormat::Png;
    // "-" writes the image to standard output.
    std::string outputPath;
    // The image as tall as the document instead of the view.
    bool fit = false;
    std::optional<COLORREF> background;
    // A PDF's paper; A4 when not given.
    std::optional<PageSize> pageSize;
    // "-" reads standard input.
    std::string markupPath = "-";
    bool markupGiven = false;
    // Auto for a markup file, Windows-1252 for standard input.
    std::optional<EncodingChoice> encoding;
    // Told by the file's name unless given: HTML for .html and .htm.
    std::optional<MarkupFormat> markupFormat;
    bool help = false;
    bool version = false;
};

extern const char* const kRenderUsage;
// What the tool does and what each option means, shown after the usage.
extern const char* const kRenderHelp;

// Returns false with a one-line reason when the arguments are not a valid command line. Options
// are GNU long options: "--name=value" or "--name value", a name shortened while it stays
// unambiguous, and "--" ending them.
bool ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& options, std::string& error);

// Whether an image of width x height pixels can be made in the chosen format; false with the
// limit it breaks otherwise.
bool CheckImageSize(ImageFormat format, int width, int height, std::string& error);

// The tallest image of the given width the format allows.
int MaxImageHeight(ImageFormat format, int width);
