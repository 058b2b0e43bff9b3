#include "model/CTextRun.h"
#include "view/COrvantoView.h"
#include "view/DocumentText.h"

CString COrvantoView::AccessibleText()
{
    std::vector<DocumentLink> links;
    return DocumentText(layout, &links);
}

TextEncoding COrvantoView::AccessibleEncoding()
{
    return layout.encoding;
}

int COrvantoView::AccessibleLinkCount()
{
    return static_cast<int>(documentLinks.size());
}

AccessibleContent::Link COrvantoView::AccessibleLink(int link)
{
    const DocumentLink& found = documentLinks[static_cast<size_t>(link)];
    const auto* run = static_cast<const CTextRun*>(layout.links.GetAt(found.firstLink));
    return Link{found.start, found.end, run->linkTarget};
}

int COrvantoView::AccessibleFocusedLink()
{
    return hasFocus ? focusedLink : -1;
}

void COrvantoView::ActivateAccessibleLink(int link)
{
    OpenDocumentLink(link);
}
