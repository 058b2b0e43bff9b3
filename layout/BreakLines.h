#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "layout/LayoutAnchor.h"
#include "model/CPieceSink.h"
#include "platform/base/CObArray.h"
#include "platform/base/Win32Types.h"
#include "platform/gdi/CDC.h"

// Turns the pieces into runs on lines that start at layoutRect's left and top edges and stay
// left of its right edge, appending every run to runs and every link run to links (may be
// null). Pieces are cut at line breaks, so the list grows; the caller still owns all of them.
// Each piece's font is selected while it is laid out, one font made for each look; the device's
// own font comes back at the end and every font made here is deleted.
void BreakLines(CDC* dc, CObArray& pieces, CObArray& runs, const RECT& layoutRect, CObArray* links);

// BreakLines for pieces handed over one at a time, each gone once it is laid out, so that the
// pieces and the runs are never all alive at once: the same runs, links and device calls.
// Finish ends the work once the last piece is in. The HTML reader's blocks indent lines (never
// past half the layout's width), space them and keep them from wrapping; its anchors are added to
// anchors (may be null) with the top of their line.
class CLineBreakSink : public CPieceSink {
public:
    CLineBreakSink(CDC* dc, CObArray& runs, const RECT& layoutRect, CObArray* links,
                   std::vector<LayoutAnchor>* anchors = nullptr);
    CLineBreakSink(const CLineBreakSink&) = delete;
    CLineBreakSink& operator=(const CLineBreakSink&) = delete;
    ~CLineBreakSink() override;

    void AddPiece(CString text, const CTextStyle& style, short alignment, const CString& linkTarget) override;
    void SetBlock(const CBlockFormat& block) override;
    void AddRule(const CTextStyle& style) override;
    void AddAnchor(const CString& name) override;
    void AddMarker(CString text, const CTextStyle& style) override;
    // Tables are laid out as grids, each once its end came (see TableLayout.h).
    bool TakesTables() const override;
    void StartTable(const CTableFormat& table) override;
    void StartRow() override;
    void StartCell(int columnSpan) override;
    void EndTable() override;
    // Aligns the open last line and gives the device its own font back; a sink destroyed
    // without it, as by an exception, gives the font back and deletes its last one too.
    void Finish();
    bool HadPieces() const;
    // Lines are laid out only while stop says no: asked after each line that ends, it can end a
    // long piece between its lines. Once it said yes the sink is stopped and takes no more.
    void StopWhen(std::function<bool()> stop);
    bool Stopped() const override;

private:
    struct State;

    std::unique_ptr<State> state_;
};
