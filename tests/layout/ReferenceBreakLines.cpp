#include "tests/layout/ReferenceBreakLines.h"

#include <cstdint>

#include "layout/CharacterBoundary.h"
#include "layout/FinishLine.h"
#include "layout/PixelMath.h"
#include "layout/TrimLastWord.h"
#include "model/CTextRun.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/LineBreakFinder.h"

namespace {

class LineBreaker {
public:
    LineBreaker(CDC* dc, CObArray& runs, const RECT& layoutRect, CObArray* links)
        : dc_(dc), runs_(runs), links_(links), left_(layoutRect.left), penX_(layoutRect.left),
          lineTop_(layoutRect.top), wrapLimit_(layoutRect.right)
    {
    }
    LineBreaker(const LineBreaker&) = delete;
    LineBreaker& operator=(const LineBreaker&) = delete;

    void LayOutPiece(CObArray& pieces, int index);
    // Aligns the open last line and gives the device its own font back.
    void Finish();

private:
    void SelectPieceFont(const CTextRun& piece);
    void LayOutText(const CTextRun& piece, CString rest);
    bool FitsWhole(int width) const { return static_cast<std::int64_t>(penX_) + width < wrapLimit_; }
    void BackOff(CString& fit) const;
    int CharactersThatFit(const CString& rest) const;
    // In UTF-8, rest from offset of the piece's text: the longest prefix that ends at a break
    // opportunity and fits, spaces before the break trimmed until it does, a soft hyphen there
    // shown as a hyphen, into fit; returns how many bytes of rest it takes.
    int UnicodeBackOff(const CString& rest, int offset, CString& fit);
    int ClustersThatFit(const CString& rest, int offset);
    void AddRun(const CTextRun& piece, const CString& fit);
    void EndLine();
    bool LineIsEmpty() const { return lineStart_ == runs_.GetSize(); }

    CDC* dc_;
    CObArray& runs_;
    CObArray* links_;
    const int left_;
    int penX_;
    int lineTop_;
    const int wrapLimit_;
    int lineStart_ = 0;
    int lineAscent_ = 0;
    int lineCounter_ = 0;
    CFont* currentFont_ = nullptr;
    CFont* savedFont_ = nullptr;
    LineBreakFinder breaks_;
};

// Cuts the piece's text at its first line break; what follows becomes the next piece.
bool CutAtLineBreak(CObArray& pieces, int index)
{
    auto* piece = static_cast<CTextRun*>(pieces[index]);
    const int at = piece->text.Find("\r\n");
    if (at < 0)
        return false;
    const CString after = piece->text.Mid(at + 2);
    if (!after.IsEmpty()) {
        auto* next = new CTextRun(*piece);
        next->text = after;
        pieces.InsertAt(index + 1, next);
    }
    piece->text = piece->text.Left(at);
    return true;
}

void LineBreaker::LayOutPiece(CObArray& pieces, int index)
{
    const bool endsLine = CutAtLineBreak(pieces, index);
    const auto& piece = *static_cast<CTextRun*>(pieces[index]);
    SelectPieceFont(piece);
    LayOutText(piece, piece.text);
    if (endsLine)
        EndLine();
}

void LineBreaker::SelectPieceFont(const CTextRun& piece)
{
    CFont* font = piece.style->CreateStyleFont(dc_);
    CFont* displaced = dc_->SelectObject(font);
    // The device's own font is the first one displaced; a font that could not be made
    // displaces nothing.
    if (!savedFont_)
        savedFont_ = displaced;
    delete currentFont_;
    currentFont_ = font;
}

void LineBreaker::LayOutText(const CTextRun& piece, CString rest)
{
    const bool unicode = dc_->GetTextEncoding() == TextEncoding::Utf8;
    if (unicode)
        breaks_.SetText(piece.text, piece.text.GetLength());
    int offset = 0;
    while (!rest.IsEmpty()) {
        CString fit = rest;
        int taken = rest.GetLength();
        const bool wrapped = !FitsWhole(MeasureText(dc_, rest, rest.GetLength()).cx);
        if (wrapped && unicode) {
            taken = UnicodeBackOff(rest, offset, fit);
        } else if (wrapped) {
            BackOff(fit);
            taken = fit.GetLength();
        }
        if (fit.IsEmpty() && LineIsEmpty()) {
            taken = unicode ? ClustersThatFit(rest, offset) : CharactersThatFit(rest);
            fit = rest.Left(taken);
        }
        if (!fit.IsEmpty()) {
            AddRun(piece, fit);
            rest = rest.Mid(taken);
            offset += taken;
        }
        if (wrapped) {
            EndLine();
            int blanks = 0;
            while (blanks < rest.GetLength() && IsTrimSpace(rest[blanks]) &&
                   (!unicode || breaks_.NextClusterBoundary(offset + blanks) == offset + blanks + 1))
                ++blanks;
            rest = rest.Mid(blanks);
            offset += blanks;
        }
    }
}

int LineBreaker::UnicodeBackOff(const CString& rest, int offset, CString& fit)
{
    for (int limit = rest.GetLength();;) {
        const int at = breaks_.LastBreak(offset, offset + limit) - offset;
        fit = CString();
        if (at <= 0)
            return 0;
        if (breaks_.LastClusterBoundary(offset, offset + at) != offset + at) {
            limit = at - 1;
            continue;
        }
        CString shown = rest.Left(at);
        if (at >= 2 && shown[at - 2] == '\xC2' && shown[at - 1] == '\xAD') {
            shown = shown.Left(at - 2) + "-";
            if (FitsWhole(MeasureText(dc_, shown, shown.GetLength()).cx)) {
                fit = shown;
                return at;
            }
        } else {
            while (!shown.IsEmpty() && !FitsWhole(MeasureText(dc_, shown, shown.GetLength()).cx) &&
                   IsTrimSpace(shown[shown.GetLength() - 1]) &&
                   breaks_.LastClusterBoundary(offset, offset + shown.GetLength() - 1) ==
                       offset + shown.GetLength() - 1)
                shown = shown.Left(shown.GetLength() - 1);
            if (FitsWhole(MeasureText(dc_, shown, shown.GetLength()).cx)) {
                fit = shown;
                return shown.GetLength();
            }
        }
        limit = at - 1;
    }
}

// The longest prefix of rest, one cluster at least, of whole clusters whose right edge does not
// pass the limit.
int LineBreaker::ClustersThatFit(const CString& rest, int offset)
{
    int count = breaks_.NextClusterBoundary(offset) - offset;
    while (count < rest.GetLength()) {
        const int next = breaks_.NextClusterBoundary(offset + count) - offset;
        const int width = MeasureText(dc_, rest, next).cx;
        if (static_cast<std::int64_t>(penX_) + width > wrapLimit_)
            break;
        count = next;
    }
    return count;
}

void LineBreaker::BackOff(CString& fit) const
{
    do {
        const CString before = fit;
        TrimLastWord(fit);
        fit = fit.Left(CharacterStart(dc_->GetTextEncoding(), before, before.GetLength(), fit.GetLength()));
    } while (!fit.IsEmpty() && !FitsWhole(MeasureText(dc_, fit, fit.GetLength()).cx));
}

// The longest prefix of rest, one character at least, whose right edge does not pass the
// limit; a right edge exactly on it still fits here.
int LineBreaker::CharactersThatFit(const CString& rest) const
{
    int count = CharacterEnd(dc_->GetTextEncoding(), rest, rest.GetLength(), 0);
    while (count < rest.GetLength()) {
        const int next = CharacterEnd(dc_->GetTextEncoding(), rest, rest.GetLength(), count);
        const int width = MeasureText(dc_, rest, next).cx;
        if (static_cast<std::int64_t>(penX_) + width > wrapLimit_)
            break;
        count = next;
    }
    return count;
}

void LineBreaker::AddRun(const CTextRun& piece, const CString& fit)
{
    const SIZE size = MeasureText(dc_, fit, fit.GetLength());
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc_->m_hAttribDC, &metrics);
    auto* run = new CTextRun(piece);
    run->text = fit;
    run->rect = RECT{penX_, lineTop_, AddWrapped(penX_, size.cx), AddWrapped(lineTop_, size.cy)};
    run->ascent = metrics.tmAscent;
    run->lineIndex = lineCounter_;
    runs_.Add(run);
    if (links_ && !run->linkTarget.IsEmpty())
        links_->Add(run);
    penX_ = AddWrapped(penX_, size.cx);
    if (metrics.tmAscent > lineAscent_)
        lineAscent_ = metrics.tmAscent;
}

void LineBreaker::EndLine()
{
    AlignBaselines(runs_, lineAscent_, lineStart_);
    lineAscent_ = 0;
    FinishLine(dc_, runs_, lineStart_, lineTop_, lineCounter_);
    ++lineCounter_;
    penX_ = left_;
}

void LineBreaker::Finish()
{
    AlignBaselines(runs_, lineAscent_, lineStart_);
    if (savedFont_)
        dc_->SelectObject(savedFont_);
    delete currentFont_;
    currentFont_ = nullptr;
}

}  // namespace

void ReferenceBreakLines(CDC* dc, CObArray& pieces, CObArray& runs, const RECT& layoutRect, CObArray* links)
{
    LineBreaker breaker(dc, runs, layoutRect, links);
    for (int i = 0; i < pieces.GetSize(); ++i)
        breaker.LayOutPiece(pieces, i);
    breaker.Finish();
}
