#include "markup/SplitMarkup.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "markup/AddTextPiece.h"
#include "markup/ApplyTag.h"
#include "model/CTextRun.h"
#include "model/RecentStyles.h"

namespace {

// A NUL byte is no character of text: it is dropped wherever it stands, as browsers drop it,
// so that every later step, C-string comparisons included, sees the same bytes.
CString WithoutNulBytes(const CString& markup)
{
    if (markup.Find('\0') < 0)
        return markup;
    CString kept;
    for (int i = 0; i < markup.GetLength(); ++i) {
        if (markup[i] != '\0')
            kept += markup[i];
    }
    return kept;
}

// Pieces of one look share a style record.
class PieceList : public CPieceSink {
public:
    explicit PieceList(CObArray& pieces) : pieces_(pieces) {}
    void AddPiece(CString text, const CTextStyle& style, short alignment, const CString& linkTarget) override
    {
        pieces_.Add(new CTextRun(std::move(text), styles_.Share(style), alignment, linkTarget));
    }

private:
    CObArray& pieces_;
    RecentStyles styles_;
};

}  // namespace

// The unread markup is tracked by a position, so reading costs time in proportion to the
// markup's length however many tags it holds.
void SplitMarkup(const CString& markup, const CTextStyle& baseStyle, CPieceSink& pieces, int defaultAlignment)
{
    const CString text = WithoutNulBytes(markup);
    ReaderState state(baseStyle, defaultAlignment);

    // Tags are read where they stand in the markup, and every line break piece shares one text.
    static const CString lineBreak("\r\n");
    const std::string_view all(text, static_cast<std::size_t>(text.GetLength()));
    std::size_t pos = 0;
    for (std::size_t open = all.find('<'); open != std::string_view::npos; open = all.find('<', pos)) {
        if (pieces.Stopped())
            return;
        const std::size_t close = all.find('>', open);
        if (close == std::string_view::npos)
            break;  // the rest, '<' included, is plain text
        if (AddTextPiece(pieces, text, pos, open - pos, state.currentStyle, state.alignment, state.linkTarget))
            state.atLineStart = 0;
        state.breakPending = 0;
        ApplyTag(all.substr(open + 1, close - open - 1), state);
        pos = close + 1;
        if (state.breakPending) {
            AddTextPiece(pieces, lineBreak, 0, 2, state.currentStyle, state.alignment, state.linkTarget);
            state.atLineStart = 1;
        }
    }
    AddTextPiece(pieces, text, pos, all.size() - pos, state.currentStyle, state.alignment, state.linkTarget);
}

void SplitMarkup(const CString& markup, const CTextStyle& baseStyle, CObArray& pieces, int defaultAlignment)
{
    PieceList list(pieces);
    SplitMarkup(markup, baseStyle, list, defaultAlignment);
}
