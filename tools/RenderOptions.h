#pragma once
// The command line of orvanto-render.

#include <optional>
#include <string>
#include <vector>

#include "platform/base/CodePageOption.h"

enum class RenderMode { Pieces, Runs, Png };

struct RenderOptions {
    std::optional<int> width;
    std::optional<int> height;
    int dpi = 96;
    std::optional<std::pair<int, int>> hover;
    RenderMode mode = RenderMode::Pieces;
    std::string pngPath;
    // "-" reads standard input.
    std::string markupPath = "-";
    // Auto for a markup file, Windows-1252 for standard input.
    std::optional<CodePageChoice> encoding;
    bool help = false;
};

extern const char* const kRenderUsage;

// Returns false with a one-line reason when the arguments are not a valid command line.
bool ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& options, std::string& error);
