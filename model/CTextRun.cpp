#include "model/CTextRun.h"

#include <utility>

// A piece has no position yet; its rectangle and line index start at zero so that copies of it
// carry defined values until the line breaker sets them.
CTextRun::CTextRun() : rect{0, 0, 0, 0}, ascent(0), alignment(0), hot(0), bidiLevel(0), lineIndex(0), lineEnd(kLineGoesOn), rule(0), placed(0) {}

CTextRun::CTextRun(CString pieceText, const SharedStyle& pieceStyle, short pieceAlignment,
                   const CString& pieceLinkTarget)
    : CObject(), text(std::move(pieceText)), style(pieceStyle), rect{0, 0, 0, 0}, ascent(0), alignment(pieceAlignment),
      hot(0), bidiLevel(0), lineIndex(0), lineEnd(kLineGoesOn), rule(0), placed(0), linkTarget(pieceLinkTarget)
{
}

CTextRun::CTextRun(const CTextRun& other)
    : CObject(), text(other.text), style(other.style), rect(other.rect), ascent(other.ascent),
      alignment(other.alignment), hot(other.hot), bidiLevel(other.bidiLevel), lineIndex(other.lineIndex),
      lineEnd(other.lineEnd), rule(other.rule), placed(other.placed), linkTarget(other.linkTarget)
{
}

CTextRun::CTextRun(const CTextRun& other, const CString& replacementText)
    : CObject(), text(replacementText), style(other.style), rect(other.rect), ascent(other.ascent),
      alignment(other.alignment), hot(other.hot), bidiLevel(other.bidiLevel), lineIndex(other.lineIndex),
      lineEnd(other.lineEnd), rule(other.rule), placed(other.placed), linkTarget(other.linkTarget)
{
}

CTextRun::~CTextRun() = default;
