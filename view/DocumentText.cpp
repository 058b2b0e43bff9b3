#include "view/DocumentText.h"

#include "model/CTextRun.h"

CString DocumentText(const CMarkupLayout& layout, std::vector<DocumentLink>* links)
{
    CString text;
    const CTextRun* previous = nullptr;
    bool previousIsLink = false;
    int nextLink = 0;
    for (int i = 0; i < layout.runs.GetSize(); ++i) {
        const auto* run = static_cast<const CTextRun*>(layout.runs.GetAt(i));
        if (previous) {
            for (int line = previous->lineIndex; line < run->lineIndex; ++line)
                text += "\n";
        }
        const bool isLink = nextLink < layout.links.GetSize() && layout.links.GetAt(nextLink) == run;
        if (isLink) {
            // An anchor split into runs (wrapped, or styled inside) stays one link.
            if (previousIsLink && previous->linkTarget == run->linkTarget)
                ++links->back().linkCount;
            else
                links->push_back(DocumentLink{nextLink, 1, text.GetLength(), text.GetLength()});
            ++nextLink;
        }
        text += run->text;
        if (isLink)
            links->back().end = text.GetLength();
        previous = run;
        previousIsLink = isLink;
    }
    return text;
}

std::vector<DocumentLink> DocumentLinks(const CMarkupLayout& layout)
{
    std::vector<DocumentLink> links;
    DocumentText(layout, &links);
    return links;
}
