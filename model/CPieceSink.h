#pragma once

#include <utility>

#include "model/CBlockFormat.h"
#include "model/CTextStyle.h"
#include "platform/base/CString.h"

// Takes the reader's pieces one at a time, in reading order, each as the text, style, alignment
// and link target to make it of: a sink that is done with a piece before the next one comes
// keeps no more than one.
class CPieceSink {
public:
    virtual ~CPieceSink() = default;
    virtual void AddPiece(CString text, const CTextStyle& style, short alignment, const CString& linkTarget) = 0;
    // The HTML reader's structure, which a sink may ignore: how the lines from the next one on
    // stand (given at the start of a line), a horizontal rule on a line of its own in style's
    // colour, and an anchor named name where the next piece goes.
    virtual void SetBlock(const CBlockFormat& /*block*/) {}
    virtual void AddRule(const CTextStyle& /*style*/) {}
    virtual void AddAnchor(const CString& /*name*/) {}
    // A list item's marker, which starts a line and stands left of where its lines start; a sink
    // that places no markers takes it as the line's first piece.
    virtual void AddMarker(CString text, const CTextStyle& style) { AddPiece(std::move(text), style, 0, CString()); }
    // True once the sink wants no more pieces: the readers then stop, leaving the rest unread.
    virtual bool Stopped() const { return false; }

protected:
    CPieceSink() = default;
    CPieceSink(const CPieceSink&) = default;
    CPieceSink& operator=(const CPieceSink&) = default;
};
