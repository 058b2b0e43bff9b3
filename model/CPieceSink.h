#pragma once

#include <utility>

#include "model/CBlockFormat.h"
#include "model/CTableFormat.h"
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
    // A sink that lays tables out as grids says so; to any other the reader hands a table's rows
    // as lines, their cells a gap apart. Between StartTable and its EndTable, what comes belongs to
    // the cell started last, a row's cells each in a column of their own; what comes outside any
    // row is a row of one cell across the table, and outside any cell a cell of its own.
    virtual bool TakesTables() const { return false; }
    virtual void StartTable(const CTableFormat& /*table*/) {}
    virtual void StartRow() {}
    virtual void StartCell(int /*columnSpan*/) {}
    virtual void EndTable() {}

protected:
    CPieceSink() = default;
    CPieceSink(const CPieceSink&) = default;
    CPieceSink& operator=(const CPieceSink&) = default;
};
