// orvanto-render: the view's reader, layout and painting without a window.

#include <cstdio>
#include <string>
#include <vector>

#include "markup/SplitMarkup.h"
#include "model/CTextRun.h"
#include "model/DeleteRuns.h"
#include "tools/ReadMarkupFile.h"
#include "tools/RenderOptions.h"
#include "tools/RunJson.h"

namespace {

int UsageError(const std::string& message)
{
    std::fprintf(stderr, "orvanto-render: %s\n%s", message.c_str(), kRenderUsage);
    return 2;
}

void PrintPieces(const CString& markup)
{
    CObArray pieces;
    SplitMarkup(markup, CTextStyle(), pieces, 0);
    for (int i = 0; i < pieces.GetSize(); ++i)
        std::printf("%s\n", PieceJson(*static_cast<const CTextRun*>(pieces[i])).c_str());
    DeleteRuns(&pieces);
}

}  // namespace

int main(int argc, char** argv)
{
    RenderOptions options;
    std::string error;
    if (!ParseRenderOptions(std::vector<std::string>(argv + 1, argv + argc), options, error))
        return UsageError(error);
    if (options.help) {
        std::printf("%s", kRenderUsage);
        return 0;
    }
    if (options.mode != RenderMode::Pieces)
        return UsageError("--runs and --png are not available in this build");

    CString markup;
    std::string reason;
    if (!ReadMarkupFile(options.markupPath, markup, reason)) {
        std::fprintf(stderr, "orvanto-render: cannot read %s: %s\n", options.markupPath.c_str(), reason.c_str());
        return 1;
    }
    PrintPieces(markup);
    return 0;
}
