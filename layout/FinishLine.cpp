#include "layout/FinishLine.h"

#include <algorithm>

#include "layout/PixelMath.h"
#include "model/CTextRun.h"
#include "platform/base/Rect.h"
#include "platform/gdi/Gdi.h"

namespace {

// The blank run stands at x 0, not at the layout's left edge, in the default style.
void AddBlankRun(CDC* dc, CObArray& runs, int& lineTop, int lineCounter)
{
    const SIZE space = MeasureText(dc, " ", 1);
    // Every blank run shares one text: empty lines can come by the million.
    static const CString blankText(" ");
    auto* blank = new CTextRun;
    blank->text = blankText;
    blank->rect = RECT{0, lineTop, space.cx, AddWrapped(lineTop, space.cy)};
    blank->lineIndex = lineCounter;
    runs.Add(blank);
    lineTop = AddWrapped(AddWrapped(lineTop, space.cy), 1);
}

}  // namespace

SIZE MeasureText(CDC* dc, LPCSTR text, int length)
{
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc->m_hAttribDC, text, length, &size);
    return size;
}

void AlignBaselines(CObArray& runs, int lineAscent, int first)
{
    for (int i = first; i < runs.GetSize(); ++i) {
        auto* run = static_cast<CTextRun*>(runs[i]);
        if (run->ascent != lineAscent)
            OffsetRect(&run->rect, 0, WrapToInt(static_cast<std::int64_t>(lineAscent) - run->ascent));
    }
}

void FinishLine(CDC* dc, CObArray& runs, int& lineStart, int& lineTop, int lineCounter)
{
    if (lineStart == runs.GetSize()) {
        AddBlankRun(dc, runs, lineTop, lineCounter);
    } else {
        int lowest = lineTop;
        for (int i = lineStart; i < runs.GetSize(); ++i)
            lowest = std::max(lowest, static_cast<int>(static_cast<CTextRun*>(runs[i])->rect.bottom));
        lineTop = AddWrapped(lowest, 1);
    }
    lineStart = runs.GetSize();
}
