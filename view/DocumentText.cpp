#include "view/DocumentText.h"

#include <memory>

#include "model/CTextRun.h"
#include "platform/base/Rect.h"
#include "platform/gdi/FontSelection.h"
#include "platform/gdi/Gdi.h"

namespace {

// Walks the runs in reading order, counting the text's length; appends the text to text unless
// it is null, and where each run starts to runStarts unless it is null.
void WalkDocument(const CMarkupLayout& layout, CString* text, std::vector<DocumentLink>* links,
                  std::vector<int>* runStarts = nullptr)
{
    int length = 0;
    const CTextRun* previous = nullptr;
    bool previousIsLink = false;
    int nextLink = 0;
    for (int i = 0; i < layout.runs.GetSize(); ++i) {
        const auto* run = static_cast<const CTextRun*>(layout.runs.GetAt(i));
        if (previous) {
            for (int line = previous->lineIndex; line < run->lineIndex; ++line) {
                if (text)
                    *text += "\n";
                ++length;
            }
        }
        if (runStarts)
            runStarts->push_back(length);
        const bool isLink = nextLink < layout.links.GetSize() && layout.links.GetAt(nextLink) == run;
        if (isLink && links) {
            // An anchor split into runs (wrapped, or styled inside) stays one link.
            if (previousIsLink && previous->linkTarget == run->linkTarget)
                ++links->back().linkCount;
            else
                links->push_back(DocumentLink{nextLink, 1, length, length});
            ++nextLink;
        }
        if (text)
            *text += run->text;
        length += run->text.GetLength();
        if (isLink && links)
            links->back().end = length;
        previous = run;
        previousIsLink = isLink;
    }
}

}  // namespace

CString DocumentText(const CMarkupLayout& layout, std::vector<DocumentLink>* links)
{
    CString text;
    WalkDocument(layout, &text, links);
    return text;
}

std::vector<DocumentLink> DocumentLinks(const CMarkupLayout& layout)
{
    std::vector<DocumentLink> links;
    WalkDocument(layout, nullptr, &links);
    return links;
}

std::vector<int> RunTextStarts(const CMarkupLayout& layout)
{
    std::vector<int> starts;
    starts.reserve(static_cast<size_t>(layout.runs.GetSize()));
    WalkDocument(layout, nullptr, nullptr, &starts);
    return starts;
}

std::vector<RECT> LinkLineRects(const CMarkupLayout& layout, const DocumentLink& link)
{
    std::vector<RECT> rects;
    int line = -1;
    for (int i = link.firstLink; i < link.firstLink + link.linkCount; ++i) {
        const auto& run = *static_cast<const CTextRun*>(layout.links.GetAt(i));
        if (rects.empty() || run.lineIndex != line)
            rects.push_back(run.rect);
        else
            UnionRect(&rects.back(), &rects.back(), &run.rect);
        line = run.lineIndex;
    }
    return rects;
}

int TextHeight(CDC* dc, const CTextStyle& style)
{
    FontSelection selection(dc);
    selection.Select(std::unique_ptr<CFont>(style.CreateStyleFont(dc)));
    TEXTMETRICA metrics{};
    const int height = GetTextMetricsA(dc->m_hAttribDC, &metrics) ? metrics.tmHeight : 0;
    selection.Release();
    return height;
}
