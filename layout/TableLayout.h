#pragma once
// Tables as grids: what the reader hands over for one is kept cell by cell, then laid out with
// its columns aligned across its rows.

#include <functional>
#include <vector>

#include "layout/LayoutAnchor.h"
#include "model/CPieceSink.h"
#include "platform/base/CObArray.h"
#include "platform/base/Win32Types.h"
#include "platform/gdi/CDC.h"

// Keeps a table's content until its end, each cell's as the calls that made it; a table nested in
// a cell stays in that cell's content, to be laid out with it.
class TableRecorder : public CPieceSink {
public:
    explicit TableRecorder(const CTableFormat& format) : format_(format) {}

    void AddPiece(CString text, const CTextStyle& style, short alignment, const CString& linkTarget) override;
    void SetBlock(const CBlockFormat& block) override;
    void AddRule(const CTextStyle& style) override;
    void AddAnchor(const CString& name) override;
    void AddMarker(CString text, const CTextStyle& style) override;
    bool TakesTables() const override { return true; }
    void StartTable(const CTableFormat& table) override;
    void StartRow() override;
    void StartCell(int columnSpan) override;
    void EndTable() override;
    // Whether the table's own end came.
    bool Ended() const { return ended_; }

    struct Call {
        enum Kind { Piece, Block, Rule, Anchor, Marker, Table, Row, Cell, TableEnd } kind = Piece;
        CString text;
        CTextStyle style;
        short alignment = 0;
        CString link;
        CBlockFormat block;
        CTableFormat table;
        int span = 1;
    };
    struct Cell {
        int span = 1;
        std::vector<Call> calls;
    };
    struct Row {
        // A row of content outside any row stretches across the table.
        bool acrossTable = false;
        std::vector<Cell> cells;
    };

    const CTableFormat& Format() const { return format_; }
    // Hands a cell's content to sink as it came.
    static void Replay(const Cell& cell, CPieceSink& sink);
    // Hands the table to sink as lines, a row a line, its cells' contents a gap apart.
    void ReplayAsRows(CPieceSink& sink) const;
    // Cells of the table itself, not of tables inside them.
    std::size_t CellCount() const { return cells_; }
    // Past this many cells a table is laid out as rows: each cell of a grid is laid out twice, each
    // with a line breaker of its own, which a table of a hundred thousand cells makes seconds.
    static constexpr std::size_t kMaxGridCells = 20000;
    const std::vector<Row>& Rows() const { return rows_; }

private:
    // The cell the next call belongs to, started when none is open.
    std::vector<Call>& Open();
    void Record(Call call);

    CTableFormat format_;
    std::vector<Row> rows_;
    bool rowOpen_ = false;
    bool cellOpen_ = false;
    // Tables open inside the cells.
    int nested_ = 0;
    bool ended_ = false;
    std::size_t cells_ = 0;
};

// Where a table laid out ends: the first pixel row below it and the index its next line takes.
struct TablePlacement {
    int bottom = 0;
    int nextLine = 0;
};

// Lays a cell's content out as lines within rect, appending runs and links and adding anchors
// (may be null) as the line breaker does.
using CellBreaker = std::function<void(const TableRecorder::Cell& cell, const RECT& rect, CObArray& runs,
                                       CObArray* links, std::vector<LayoutAnchor>* anchors)>;

// Lays the recorded table out from area's left and top edges, no wider than area reaches to the
// right unless its cells cannot be narrower: each column as wide as its widest cell's text, up to a
// share of the width, the text wrapping inside its cell. A row is one line, numbered from
// firstLine: its runs are appended cell after cell, and where a cell or its lines end a blank
// stands in the text, so that the text reads cell after cell. The runs stand where they are to
// stay (placed), with the table's alignment where it has one, else their own; cells' text is at most maxPadding pixels in from
// their edges; links and anchors are added as breaker adds them.
TablePlacement LayOutTable(CDC* dc, const CellBreaker& breaker, const TableRecorder& table, const RECT& area,
                           int maxPadding, int firstLine, CObArray& runs, CObArray* links,
                           std::vector<LayoutAnchor>* anchors);
