// The view of a file: links resolved against the document and followed in place, the whole
// client area in the document's background, wheel steps of text lines, the link's tooltip and
// context menu. The demonstration's view (no baseUri) keeps its own ways throughout.

#include <algorithm>
#include <memory>

#include "model/CTextRun.h"
#include "platform/base/Rect.h"
#include "platform/base/TextEncoding.h"
#include "platform/gdi/FontSelection.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Clipboard.h"
#include "platform/window/ContextMenu.h"
#include "platform/window/ToolTip.h"
#include "view/COrvantoView.h"
#include "view/LinkFollower.h"
#include "view/ViewCommands.h"

namespace {

// The step from one line of the base text to the next: its text's height and the pixel row that
// separates lines.
int BaseLineStep(CDC* dc, const CTextStyle& style)
{
    FontSelection selection(dc);
    selection.Select(std::unique_ptr<CFont>(style.CreateStyleFont(dc)));
    SIZE size{0, 0};
    const int step = GetTextExtentPoint32A(dc->m_hAttribDC, "x", 1, &size) ? size.cy + 1 : 0;
    selection.Release();
    return step;
}

}  // namespace

LinkAction COrvantoView::ResolveTarget(const char* target) const
{
    return ChooseLinkAction(baseUri, ToUtf8(layout.encoding, target));
}

void COrvantoView::ActivateLink(const char* target, bool newWindow)
{
    if (baseUri.empty() || !linkFollower) {
        const UINT code = OpenHyperlink(target, SW_SHOW);
        if (code <= 32)
            ReportHyperlinkError(code);
        return;
    }
    const LinkAction action = ResolveTarget(target);
    switch (action.kind) {
    case LinkAction::ShowDocument:
        linkFollower->ShowLinkedDocument(action.fileName, action.fragment, newWindow);
        return;
    case LinkAction::ScrollInDocument:
        if (newWindow && !action.fileName.empty())
            linkFollower->ShowLinkedDocument(action.fileName, action.fragment, true);
        else
            ScrollToAnchorFromLink(action.fragment);
        return;
    case LinkAction::Launch: {
        // Resolved, the target is ASCII, the same bytes in every document encoding; else it goes
        // as the document wrote it.
        const UINT code = OpenHyperlink(action.resolved ? action.uri.c_str() : target, SW_SHOW);
        if (code <= 32)
            ReportHyperlinkError(code);
        return;
    }
    }
}

bool COrvantoView::ScrollToAnchor(const std::string& name)
{
    // Markup has no anchors; an HTML document's ids and <a name>s are its anchors.
    int top = 0;
    if (name.empty() || !layout.FindAnchor(CString(name.c_str()), &top))
        return false;
    ScrollToPosition(POINT{GetScrollPosition().x, top});
    return true;
}

void COrvantoView::ScrollToAnchorFromLink(const std::string& name)
{
    const CPoint from = GetScrollPosition();
    int top = 0;
    if (name.empty() || !layout.FindAnchor(CString(name.c_str()), &top))
        return;
    linkFollower->LeavingForAnchor(POINT{from.x, from.y});
    ScrollToAnchor(name);
}

void COrvantoView::ScrollAfterLayout(POINT position, const std::string& anchor)
{
    scrollAfterLayout = position;
    anchorAfterLayout = anchor;
}

void COrvantoView::BrowsingLaidOut(CDC* dc, bool complete)
{
    toolTipLink = nullptr;
    if (baseUri.empty())
        return;
    // The runs it was about are gone.
    SetClientToolTip(m_hWnd, nullptr);
    SetWheelLine(BaseLineStep(dc, baseStyle));
    if (!anchorAfterLayout.empty()) {
        // An anchor further on than the part laid out first is scrolled to once it is all there.
        if (!complete)
            return;
        if (ScrollToAnchor(anchorAfterLayout))
            scrollAfterLayout.reset();
    }
    anchorAfterLayout.clear();
    if (scrollAfterLayout) {
        ScrollToPositionWhenSized(*scrollAfterLayout);
        scrollAfterLayout.reset();
    }
}

void COrvantoView::FillBeyondDocument(CDC* dc)
{
    if (baseUri.empty())
        return;
    RECT client;
    GetClientRect(&client);
    const CPoint scroll = GetScrollPosition();
    OffsetRect(&client, scroll.x, scroll.y);
    // The document's own rectangle is filled already and runs may be drawn over it.
    const RECT below{client.left, std::max<LONG>(client.top, docHeight), client.right, client.bottom};
    const RECT right{std::max<LONG>(client.left, docWidth), client.top, client.right,
                     std::min<LONG>(client.bottom, docHeight)};
    for (const RECT& rect : {below, right}) {
        if (rect.right > rect.left && rect.bottom > rect.top)
            dc->FillSolidRect(&rect, backColor);
    }
}

void COrvantoView::ShowLinkToolTip(const CTextRun* link)
{
    if (baseUri.empty() || link == toolTipLink)
        return;
    toolTipLink = link;
    SetClientToolTip(m_hWnd, link ? ResolveTarget(link->linkTarget).uri.c_str() : nullptr);
}

const char* COrvantoView::LinkTargetUnderPointer()
{
    CTextRun* hit = nullptr;
    return layout.HitTest(PointerInDocument(), &hit) ? hit->linkTarget : nullptr;
}

void COrvantoView::OnMButtonDown(UINT /*flags*/, CPoint /*point*/)
{
    if (!baseUri.empty()) {
        if (const char* target = LinkTargetUnderPointer())
            ActivateLink(target, true);
    }
    Default();
}

void COrvantoView::AddLinkMenuItems(CContextMenu& menu)
{
    const char* target = LinkTargetUnderPointer();
    if (!target)
        return;
    menuTarget = target;
    menu.AddItem(ID_OPEN_LINK, "&Open Link");
    menu.AddItem(ID_OPEN_LINK_IN_NEW_WINDOW, "Open Link in New &Window");
    menu.AddItem(ID_COPY_LINK_ADDRESS, "Copy &Link Address");
}

void COrvantoView::OnRButtonDown(UINT /*flags*/, CPoint /*point*/)
{
    if (!baseUri.empty()) {
        CContextMenu menu;
        if (selectable && !selection.Empty())
            menu.AddItem(ID_COPY, "&Copy");
        AddLinkMenuItems(menu);
        menu.PopUp(m_hWnd);
    }
    Default();
}

void COrvantoView::OnOpenMenuLink()
{
    ActivateLink(menuTarget.c_str(), false);
}

void COrvantoView::OnOpenMenuLinkInNewWindow()
{
    ActivateLink(menuTarget.c_str(), true);
}

void COrvantoView::OnCopyMenuLink()
{
    CopyTextToClipboard(ResolveTarget(menuTarget.c_str()).uri);
}
