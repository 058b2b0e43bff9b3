#include "tests/markup/PieceDump.h"

#include "markup/SplitMarkup.h"
#include "model/CTextRun.h"
#include "model/DeleteRuns.h"

std::vector<PieceView> ReadPieces(const CString& markup, int defaultAlignment)
{
    CObArray pieces;
    SplitMarkup(markup, CTextStyle(), pieces, defaultAlignment);
    std::vector<PieceView> out;
    for (int i = 0; i < pieces.GetSize(); ++i) {
        const auto* piece = static_cast<const CTextRun*>(pieces[i]);
        out.push_back(PieceView{std::string(piece->text, static_cast<size_t>(piece->text.GetLength())),
                                *piece->style, piece->alignment, std::string(piece->linkTarget)});
    }
    DeleteRuns(&pieces);
    return out;
}

std::vector<std::string> PieceTexts(const CString& markup, int defaultAlignment)
{
    std::vector<std::string> texts;
    for (const PieceView& p : ReadPieces(markup, defaultAlignment))
        texts.push_back(p.text == "\r\n" ? "<BR>" : p.text);
    return texts;
}
