#include "model/CTextRun.h"
#include "view/COrvantoView.h"
#include "view/DocumentText.h"

CString COrvantoView::AccessibleText()
{
    std::vector<DocumentLink> links;
    return DocumentText(layout, &links);
}

std::vector<AccessibleContent::Link> COrvantoView::AccessibleLinks()
{
    std::vector<Link> result;
    for (const DocumentLink& link : documentLinks) {
        const auto* run = static_cast<const CTextRun*>(layout.links.GetAt(link.firstLink));
        result.push_back(Link{link.start, link.end, run->linkTarget});
    }
    return result;
}

int COrvantoView::AccessibleFocusedLink()
{
    return hasFocus ? focusedLink : -1;
}

void COrvantoView::ActivateAccessibleLink(int link)
{
    OpenDocumentLink(link);
}
