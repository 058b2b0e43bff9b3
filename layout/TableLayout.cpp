#include "layout/TableLayout.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>
#include <utility>

#include "layout/PixelMath.h"
#include "layout/PositionLines.h"
#include "model/CTextRun.h"
#include "model/DeleteRuns.h"
#include "platform/base/Rect.h"
#include "platform/gdi/Gdi.h"

namespace {

TableRecorder::Call MakeCall(TableRecorder::Call::Kind kind, CString text, const CTextStyle& style)
{
    TableRecorder::Call call;
    call.kind = kind;
    call.text = std::move(text);
    call.style = style;
    return call;
}

}  // namespace

void TableRecorder::Record(Call call)
{
    Open().push_back(std::move(call));
}

std::vector<TableRecorder::Call>& TableRecorder::Open()
{
    if (nested_ == 0 && !cellOpen_) {
        if (!rowOpen_) {
            rows_.emplace_back();
            rows_.back().acrossTable = true;
        }
        rows_.back().cells.emplace_back();
        ++cells_;
        cellOpen_ = true;
    }
    return rows_.back().cells.back().calls;
}

void TableRecorder::AddPiece(CString text, const CTextStyle& style, short alignment, const CString& linkTarget)
{
    Call call = MakeCall(Call::Piece, std::move(text), style);
    call.alignment = alignment;
    call.link = linkTarget;
    Record(std::move(call));
}

void TableRecorder::SetBlock(const CBlockFormat& block)
{
    // A cell's first line needs no block before its first piece, and a block alone makes no cell.
    if (nested_ == 0 && !cellOpen_ && rowOpen_)
        return;
    Call call = MakeCall(Call::Block, CString(), CTextStyle());
    call.block = block;
    Record(std::move(call));
}

void TableRecorder::AddRule(const CTextStyle& style)
{
    Record(MakeCall(Call::Rule, CString(), style));
}

void TableRecorder::AddAnchor(const CString& name)
{
    Record(MakeCall(Call::Anchor, name, CTextStyle()));
}

void TableRecorder::AddMarker(CString text, const CTextStyle& style)
{
    Record(MakeCall(Call::Marker, std::move(text), style));
}

void TableRecorder::StartTable(const CTableFormat& table)
{
    Call call = MakeCall(Call::Table, CString(), CTextStyle());
    call.table = table;
    Record(std::move(call));
    ++nested_;
}

void TableRecorder::StartRow()
{
    if (nested_ > 0) {
        Record(MakeCall(Call::Row, CString(), CTextStyle()));
        return;
    }
    rows_.emplace_back();
    rowOpen_ = true;
    cellOpen_ = false;
}

void TableRecorder::StartCell(int columnSpan)
{
    if (nested_ > 0) {
        Call call = MakeCall(Call::Cell, CString(), CTextStyle());
        call.span = columnSpan;
        Record(std::move(call));
        return;
    }
    if (!rowOpen_) {
        rows_.emplace_back();
        rowOpen_ = true;
    }
    rows_.back().cells.emplace_back();
    ++cells_;
    rows_.back().cells.back().span = std::max(1, columnSpan);
    cellOpen_ = true;
}

void TableRecorder::EndTable()
{
    if (nested_ > 0) {
        Record(MakeCall(Call::TableEnd, CString(), CTextStyle()));
        --nested_;
        return;
    }
    ended_ = true;
}

namespace {

// Wide enough for any cell's text on lines of its own; indents stay far from their cap.
constexpr int kUnbounded = 1 << 24;
// Columns narrower than this wrap every word.
constexpr int kNarrowestColumn = 1;

int Pixels(CDC* dc, double points)
{
    const int dpi = dc->m_hAttribDC ? GetDeviceCaps(dc->m_hAttribDC, LOGPIXELSY) : 96;
    const double pixels = points * dpi / 72.0 + 0.5;
    return pixels > 0 ? static_cast<int>(std::min(pixels, 1e4)) : 0;
}

void Replay(const std::vector<TableRecorder::Call>& calls, CPieceSink& sink)
{
    using Call = TableRecorder::Call;
    for (const Call& call : calls) {
        switch (call.kind) {
        case Call::Piece:
            sink.AddPiece(call.text, call.style, call.alignment, call.link);
            break;
        case Call::Block:
            sink.SetBlock(call.block);
            break;
        case Call::Rule:
            sink.AddRule(call.style);
            break;
        case Call::Anchor:
            sink.AddAnchor(call.text);
            break;
        case Call::Marker:
            sink.AddMarker(call.text, call.style);
            break;
        case Call::Table:
            sink.StartTable(call.table);
            break;
        case Call::Row:
            sink.StartRow();
            break;
        case Call::Cell:
            sink.StartCell(call.span);
            break;
        case Call::TableEnd:
            sink.EndTable();
            break;
        }
    }
}

// Runs that belong to nobody yet: deleted unless handed over.
class OwnedRuns {
public:
    OwnedRuns() = default;
    OwnedRuns(const OwnedRuns&) = delete;
    OwnedRuns& operator=(const OwnedRuns&) = delete;
    ~OwnedRuns() { DeleteRuns(&runs); }

    CObArray runs;
    CObArray links;
};

CTextRun& RunAt(const CObArray& runs, int index)
{
    return *static_cast<CTextRun*>(runs[index]);
}

// Lays a cell's content out between left and right from top, its lines aligned there unless it is
// only measured; its runs stay in cell.
void LayOutCell(const CellBreaker& breaker, const TableRecorder::Cell& content, int left, int top, int right,
                OwnedRuns& cell, std::vector<LayoutAnchor>* anchors, bool align = true)
{
    breaker(content, RECT{left, top, std::max(right, left + kNarrowestColumn), INT_MAX}, cell.runs, &cell.links,
            anchors);
    if (align)
        PositionLines(cell.runs, 0, right);
}

// The width of a cell's text with no line wrapped.
int WidestLine(const CellBreaker& breaker, const TableRecorder::Cell& content)
{
    OwnedRuns cell;
    LayOutCell(breaker, content, 0, 0, kUnbounded, cell, nullptr, false);
    int right = 0;
    for (int i = 0; i < cell.runs.GetSize(); ++i)
        right = std::max(right, static_cast<int>(RunAt(cell.runs, i).rect.right));
    return right;
}

// Columns that need less than an even share of the room get what they need; the others share
// what is left evenly.
std::vector<int> ShareWidths(const std::vector<int>& wanted, std::int64_t room)
{
    std::vector<int> widths(wanted.size(), 0);
    std::vector<std::size_t> order(wanted.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return wanted[a] < wanted[b]; });
    room = std::max<std::int64_t>(room, 0);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::int64_t share = room / static_cast<std::int64_t>(order.size() - k);
        const std::int64_t width = std::max<std::int64_t>(kNarrowestColumn, std::min<std::int64_t>(wanted[order[k]], share));
        widths[order[k]] = static_cast<int>(width);
        room -= width;
    }
    return widths;
}

// A blank of no width after run, where a cell or a line of it ends without one: the row's text
// then reads as the cells' texts apart. Null where none is needed.
CTextRun* BlankAfter(const CTextRun& run)
{
    if (run.rule || run.text.IsEmpty() || run.text[run.text.GetLength() - 1] == ' ')
        return nullptr;
    static const CString blankText(" ");
    auto* blank = new CTextRun(run, blankText);
    blank->rect.left = blank->rect.right;
    blank->linkTarget = CString();
    return blank;
}

}  // namespace

void TableRecorder::Replay(const Cell& cell, CPieceSink& sink)
{
    ::Replay(cell.calls, sink);
}

void TableRecorder::ReplayAsRows(CPieceSink& sink) const
{
    static const CString gap("   ");
    static const CString lineBreak("\r\n");
    for (const Row& row : rows_) {
        const Call* last = nullptr;
        for (const Cell& cell : row.cells) {
            const auto piece = std::find_if(cell.calls.begin(), cell.calls.end(),
                                            [](const Call& call) { return call.kind == Call::Piece; });
            if (last && piece != cell.calls.end())
                sink.AddPiece(gap, piece->style, piece->alignment, CString());
            ::Replay(cell.calls, sink);
            for (const Call& call : cell.calls) {
                if (call.kind == Call::Piece)
                    last = &call;
            }
        }
        if (last && last->text != lineBreak)
            sink.AddPiece(lineBreak, last->style, last->alignment, CString());
    }
}

TablePlacement LayOutTable(CDC* dc, const CellBreaker& breaker, const TableRecorder& table, const RECT& area,
                           int maxPadding, int firstLine, CObArray& runs, CObArray* links,
                           std::vector<LayoutAnchor>* anchors)
{
    const std::vector<TableRecorder::Row>& rows = table.Rows();
    const int spacing = Pixels(dc, table.Format().cellSpacing);
    // The first cell's text starts no further in than a block's lines may.
    const int padding = std::min(Pixels(dc, table.Format().cellPadding), std::max(0, maxPadding));
    const int gap = spacing + 2 * padding;

    std::size_t columns = 1;
    for (const TableRecorder::Row& row : rows) {
        std::size_t spans = 0;
        for (const TableRecorder::Cell& cell : row.cells)
            spans += row.acrossTable ? 0 : static_cast<std::size_t>(cell.span);
        columns = std::max(columns, spans);
    }
    // Cells of one column first; a cell across columns widens them evenly where they are too narrow for it.
    std::vector<int> wanted(columns, 0);
    std::vector<std::vector<int>> cellWidths(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (const TableRecorder::Cell& cell : rows[r].cells)
            // A line fits when it ends left of the limit: one pixel more.
            cellWidths[r].push_back(WidestLine(breaker, cell) + 2 * padding + 1);
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::size_t column = 0;
            for (std::size_t c = 0; c < rows[r].cells.size(); ++c) {
                const std::size_t span = rows[r].acrossTable ? columns : static_cast<std::size_t>(rows[r].cells[c].span);
                const std::size_t end = std::min(columns, column + span);
                if ((end - column == 1) == (pass == 0)) {
                    std::int64_t have = static_cast<std::int64_t>(end - column - 1) * gap;
                    for (std::size_t k = column; k < end; ++k)
                        have += wanted[k];
                    const std::int64_t missing = cellWidths[r][c] - have;
                    for (std::size_t k = column; k < end && missing > 0; ++k)
                        wanted[k] += static_cast<int>((missing + static_cast<std::int64_t>(end - k) - 1) /
                                                      static_cast<std::int64_t>(end - column));
                }
                column = end;
            }
        }
    }
    const std::int64_t room = std::int64_t{area.right} - area.left - static_cast<std::int64_t>(columns - 1) * gap;
    const std::vector<int> widths = ShareWidths(wanted, room);
    std::int64_t tableWidth = static_cast<std::int64_t>(columns - 1) * gap;
    for (int width : widths)
        tableWidth += width;
    std::int64_t x = area.left;
    const std::int64_t spare = std::max<std::int64_t>(0, std::int64_t{area.right} - area.left - tableWidth);
    if (table.Format().alignment == 1)
        x += spare / 2;
    else if (table.Format().alignment == 2)
        x += spare;
    std::vector<std::int64_t> columnLeft(columns + 1);
    for (std::size_t k = 0; k <= columns; ++k) {
        columnLeft[k] = x;
        if (k < columns)
            x += widths[k] + gap;
    }

    TablePlacement placed{area.top, firstLine};
    bool rowAbove = false;
    for (const TableRecorder::Row& row : rows) {
        const int rowTop = placed.bottom;
        // Rows' texts stand the spacing and their padding apart; the last row's, as a line's, a
        // pixel above what follows.
        if (rowAbove)
            placed.bottom = AddWrapped(placed.bottom, std::max(0, spacing + padding - 1));
        std::vector<OwnedRuns> cells(row.cells.size());
        // The anchors each cell added: [firstAnchor, endAnchor).
        std::vector<std::size_t> firstAnchor(row.cells.size(), 0);
        std::vector<std::size_t> endAnchor(row.cells.size(), 0);
        int rowBottom = placed.bottom;
        std::size_t column = 0;
        for (std::size_t c = 0; c < row.cells.size() && column < columns; ++c) {
            const std::size_t span = row.acrossTable ? columns : static_cast<std::size_t>(row.cells[c].span);
            const std::size_t end = std::min(columns, column + span);
            const int left = static_cast<int>(std::min<std::int64_t>(INT_MAX / 2, columnLeft[column] + padding));
            const int right = static_cast<int>(std::min<std::int64_t>(INT_MAX / 2, columnLeft[end] - gap - padding));
            firstAnchor[c] = anchors ? anchors->size() : 0;
            LayOutCell(breaker, row.cells[c], left, AddWrapped(placed.bottom, padding), right, cells[c], anchors);
            endAnchor[c] = anchors ? anchors->size() : 0;
            for (int i = 0; i < cells[c].runs.GetSize(); ++i)
                rowBottom = std::max(rowBottom, static_cast<int>(RunAt(cells[c].runs, i).rect.bottom));
            column = end;
        }
        // Each cell stands in the middle of its row's height, as browsers place them.
        int lastCell = -1;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (cells[c].runs.GetSize() > 0)
                lastCell = static_cast<int>(c);
        }
        for (std::size_t c = 0; c < cells.size(); ++c) {
            CObArray& cellRuns = cells[c].runs;
            if (cellRuns.GetSize() == 0)
                continue;
            int cellBottom = placed.bottom;
            for (int i = 0; i < cellRuns.GetSize(); ++i)
                cellBottom = std::max(cellBottom, static_cast<int>(RunAt(cellRuns, i).rect.bottom));
            const int dy = (rowBottom - cellBottom) / 2;
            for (std::size_t a = firstAnchor[c]; anchors && a < endAnchor[c]; ++a)
                (*anchors)[a].top = AddWrapped((*anchors)[a].top, dy);
            for (int i = 0; i < cellRuns.GetSize(); ++i) {
                CTextRun& run = RunAt(cellRuns, i);
                const bool lineEnds = i + 1 == cellRuns.GetSize() || RunAt(cellRuns, i + 1).lineIndex != run.lineIndex;
                const bool blank = lineEnds && (static_cast<int>(c) != lastCell || i + 1 < cellRuns.GetSize()) &&
                                   run.lineEnd != CTextRun::kLineWraps;
                OffsetRect(&run.rect, 0, dy);
                run.lineIndex = placed.nextLine;
                // A row of an aligned table is aligned so; the lines of a cell keep their own.
                if (table.Format().alignment != 0)
                    run.alignment = table.Format().alignment;
                run.placed = 1;
                run.lineEnd = CTextRun::kLineGoesOn;
                runs.Add(&run);
                cellRuns.SetAtGrow(i, nullptr);
                if (CTextRun* after = blank ? BlankAfter(run) : nullptr)
                    runs.Add(after);
            }
            if (links) {
                for (int i = 0; i < cells[c].links.GetSize(); ++i)
                    links->Add(cells[c].links[i]);
            }
        }
        if (lastCell >= 0) {
            RunAt(runs, runs.GetSize() - 1).lineEnd = CTextRun::kLineBreaks;
            ++placed.nextLine;
            placed.bottom = AddWrapped(rowBottom, 1);
            rowAbove = true;
        } else {
            // A row without text takes no room; its anchors lead to where it stands.
            placed.bottom = rowTop;
            for (std::size_t c = 0; anchors && c < cells.size(); ++c) {
                for (std::size_t a = firstAnchor[c]; a < endAnchor[c]; ++a)
                    (*anchors)[a].top = std::min((*anchors)[a].top, rowTop);
            }
        }
    }
    return placed;
}
