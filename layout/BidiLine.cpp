#include "layout/BidiLine.h"

#include <algorithm>
#include <string>
#include <vector>

#include "layout/FinishLine.h"
#include "layout/PixelMath.h"
#include "model/CTextRun.h"
#include "platform/gdi/CFont.h"
#include "platform/text/LineBreakFinder.h"

namespace {

CTextRun* RunAt(const CObArray& runs, int index)
{
    return static_cast<CTextRun*>(runs[index]);
}

int WidthIn(CDC* dc, const CTextRun& run, const CString& text)
{
    CFont* font = run.style->CreateStyleFont(dc);
    CFont* displaced = dc->SelectObject(font);
    const int width = MeasureText(dc, text, text.GetLength()).cx;
    if (displaced)
        dc->SelectObject(displaced);
    delete font;
    return width;
}

}  // namespace

void ReorderBidiLine(CDC* dc, CObArray& runs, int first, CObArray* links, int left, TextDirection& paragraph,
                     LineBreakFinder& clusters, bool mayHoldRightToLeft)
{
    const int end = runs.GetSize();
    if (first >= end)
        return;
    for (int i = first; i < end && paragraph == TextDirection::Neutral; ++i)
        paragraph = FirstStrongDirection(RunAt(runs, i)->text, RunAt(runs, i)->text.GetLength());
    const bool rightToLeft = paragraph == TextDirection::RightToLeft;
    if (!rightToLeft && !mayHoldRightToLeft)
        return;
    bool mixed = rightToLeft;
    for (int i = first; i < end && !mixed; ++i)
        mixed = HoldsRightToLeft(RunAt(runs, i)->text, RunAt(runs, i)->text.GetLength());
    if (!mixed)
        return;

    std::string text;
    for (int i = first; i < end; ++i)
        text.append(RunAt(runs, i)->text, static_cast<size_t>(RunAt(runs, i)->text.GetLength()));
    std::vector<unsigned char> levels;
    ResolveBidiLevels(text.data(), static_cast<int>(text.size()), rightToLeft, levels);
    bool clustersSet = false;
    const auto boundary = [&](int from, int pos) {
        if (!clustersSet) {
            clusters.SetText(text.data(), static_cast<int>(text.size()));
            clustersSet = true;
        }
        return clusters.LastClusterBoundary(from, pos) == pos;
    };

    // The runs of the line cut where the level changes, in reading order.
    std::vector<CTextRun*> line;
    int offset = 0;
    for (int i = first; i < end; ++i) {
        CTextRun* run = RunAt(runs, i);
        const CString whole = run->text;
        const int length = whole.GetLength();
        int start = 0;
        while (start < length || (length == 0 && start == 0)) {
            // A part ends where the level changes between clusters: a cluster keeps its first
            // character's level (a mark, a prepended sign and what it stands before stay together).
            int stop = start + 1;
            while (stop < length &&
                   (levels[static_cast<size_t>(offset + stop)] == levels[static_cast<size_t>(offset + start)] ||
                    !boundary(offset + start, offset + stop)))
                ++stop;
            stop = std::min(stop, std::max(length, 1));
            CTextRun* part = start == 0 ? run : new CTextRun(*run, whole.Mid(start, stop - start));
            part->bidiLevel = length > 0 ? levels[static_cast<size_t>(offset + start)] : (rightToLeft ? 1 : 0);
            if (start > 0 || stop < length) {
                if (start == 0)
                    part->text = whole.Left(stop);
                const int width = WidthIn(dc, *run, part->text);
                part->rect.right = AddWrapped(part->rect.left, width);
            }
            line.push_back(part);
            start = stop;
        }
        offset += length;
    }

    // The line's links are the last ones listed.
    if (links) {
        int kept = links->GetSize();
        while (kept > 0 && std::find(line.begin(), line.end(), links->GetAt(kept - 1)) != line.end())
            --kept;
        links->SetSize(kept);
        for (CTextRun* run : line)
            if (!run->linkTarget.IsEmpty())
                links->Add(run);
    }
    runs.SetSize(first);
    for (CTextRun* run : line)
        runs.Add(run);

    std::vector<unsigned char> runLevels;
    for (const CTextRun* run : line)
        runLevels.push_back(run->bidiLevel);
    int x = left;
    for (const int index : VisualOrder(runLevels)) {
        CTextRun* run = line[static_cast<size_t>(index)];
        const int width = WrapToInt(static_cast<std::int64_t>(run->rect.right) - run->rect.left);
        run->rect.left = x;
        run->rect.right = AddWrapped(x, width);
        x = run->rect.right;
    }
    if (rightToLeft) {
        for (CTextRun* run : line)
            if (run->alignment == 0)
                run->alignment = 2;
    }
}
