#include "view/COrvantoView.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "layout/DrawRuns.h"
#include "model/CTextRun.h"
#include "model/DeleteRuns.h"
#include "platform/base/Rect.h"
#include "platform/base/TextEncoding.h"
#include "platform/base/Win32Types.h"
#include "platform/gdi/SysColor.h"
#include "platform/shell/Registry.h"
#include "platform/shell/Shell.h"
#include "platform/window/CClientDC.h"
#include "platform/window/Clipboard.h"
#include "platform/window/FocusRect.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Module.h"
#include "platform/window/PrintOperation.h"
#include "view/BuildLaunchCommand.h"
#include "view/DocumentText.h"
#include "view/HyperlinkErrorMessage.h"

namespace {

// Ten times a second the view looks which link lies under the pointer.
constexpr UINT_PTR kHoverTimer = 101;
constexpr UINT kHoverPeriod = 100;
// How far the pointer moves, each way, with the button down before a press becomes a drag.
constexpr int kDragDistance = 3;
// The help program's hand cursor.
constexpr WORD kHandCursor = 106;

const CTextRun& LinkRun(const CMarkupLayout& layout, int index)
{
    return *static_cast<const CTextRun*>(layout.links.GetAt(index));
}

}  // namespace

IMPLEMENT_DYNCREATE(COrvantoView, CScrollView)

BEGIN_MESSAGE_MAP(COrvantoView, CScrollView)
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

COrvantoView::COrvantoView() : docHeight(0), docWidth(0), hasFocus(0), focusedLink(-1), lineHeight(0)
{
    laidOut = 0;
    backColor = GetSysColor(COLOR_BTNFACE);
    hotColor = kHotColor;
    hotUnderline = kHotUnderline;
    handCursor = nullptr;
    savedCursor = nullptr;
    overLink = 0;
    LoadHandCursor();
}

COrvantoView::~COrvantoView()
{
    // The copy is the view's own; the cursor it displaced is not.
    DestroyCursor(handCursor);
}

void COrvantoView::LoadHandCursor()
{
    if (handCursor)
        return;
    char path[MAX_PATH];
    GetWindowsDirectoryA(path, MAX_PATH);
    CString fileName = CString(path) + "\\winhlp32.exe";
    HMODULE module = LoadLibraryA(fileName);
    if (!module)
        return;
    if (HCURSOR hand = LoadCursorA(module, MAKEINTRESOURCEA(kHandCursor)))
        handCursor = CopyIcon(hand);
    FreeLibrary(module);
}

void COrvantoView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(100, 100), sizeDefault, sizeDefault);
}

void COrvantoView::OnDraw(CDC* dc)
{
    if (!laidOut) {
        LayOutToClient(dc);
        documentLinks = DocumentLinks(layout);
        focusedLink = -1;
        lineHeight = TextHeight(dc, baseStyle);
        if (selectable)
            selection.Reset(layout);
    }
    const RECT document{0, 0, docWidth, docHeight};
    dc->FillSolidRect(&document, backColor);
    if (selectable && !selection.Empty()) {
        RECT clip{0, 0, 0, 0};
        dc->GetClipBox(&clip);
        for (const RECT& rect : selection.Rects(dc, layout, clip.top, clip.bottom))
            dc->FillSolidRect(&rect, GetSysColor(COLOR_HIGHLIGHT));
    }
    layout.Draw(dc, hotColor, hotUnderline);
    DrawFocus(dc);
    if (layout.links.GetSize() > 0)
        ::SetTimer(m_hWnd, kHoverTimer, kHoverPeriod, nullptr);
}

POINT COrvantoView::PointerInDocument()
{
    POINT point{0, 0};
    GetCursorPos(&point);
    ScreenToClient(&point);
    const CPoint scroll = GetScrollPosition();
    point.x += scroll.x;
    point.y += scroll.y;
    return point;
}

void COrvantoView::OnTimer(UINT idEvent)
{
    if (idEvent == kHoverTimer) {
        CTextRun* hit = nullptr;
        const bool found = layout.HitTest(PointerInDocument(), &hit);
        RECT changed{0, 0, 0, 0};
        if (layout.SetHotLink(found ? hit : nullptr, &changed)) {
            const CPoint scroll = GetScrollPosition();
            OffsetRect(&changed, -scroll.x, -scroll.y);
            ::InvalidateRect(m_hWnd, &changed, TRUE);
        }
        if (found) {
            if (!overLink && handCursor)
                savedCursor = SetCursor(handCursor);
            overLink = 1;
        } else {
            if (overLink && handCursor)
                SetCursor(savedCursor);
            overLink = 0;
        }
    }
    Default();
}

BOOL COrvantoView::OnSetCursor(CWnd* /*wnd*/, UINT /*hitTest*/, UINT /*message*/)
{
    if (overLink && handCursor) {
        SetCursor(handCursor);
        return TRUE;
    }
    return FALSE;
}

void COrvantoView::LayOutToClient(CDC* dc)
{
    CSize client;
    CSize bars;
    GetTrueClientSize(client, bars);
    RECT rect{0, 0, client.cx, client.cy};
    InflateRect(&rect, -5, -5);
    docWidth = client.cx;
    docHeight = layout.Layout(dc, markup, baseStyle, rect, 0, markupEncoding);
    // The vertical bar that the height calls for covers the right of every line, where no
    // horizontal bar could reach: the lines are broken again for the width it leaves.
    if (docHeight > client.cy && client.cx > bars.cx) {
        rect = RECT{0, 0, client.cx - bars.cx, client.cy};
        InflateRect(&rect, -5, -5);
        docWidth = client.cx - bars.cx;
        docHeight = layout.Layout(dc, markup, baseStyle, rect, 0, markupEncoding);
    }
    laidOut = 1;
    SetScrollSizes(MM_TEXT, CSize(rect.right - rect.left - 10, docHeight), sizeDefault, sizeDefault);
}

void COrvantoView::OnSetFocus(CWnd* lost)
{
    hasFocus = 1;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    // Shift+Tab comes in at the last link, Tab at the view itself; the focus coming back with
    // the dialog (after a message box) finds the link it left.
    if (lost) {
        const int links = static_cast<int>(documentLinks.size());
        FocusLink(GetKeyState(VK_SHIFT) < 0 && links > 0 ? links - 1 : -1);
    }
    NotifyAccessibleFocus(m_hWnd);
    Default();
}

void COrvantoView::OnKillFocus(CWnd* /*gaining*/)
{
    hasFocus = 0;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    NotifyAccessibleFocus(m_hWnd);
    Default();
}

void COrvantoView::FocusLink(int link)
{
    focusedLink = link >= 0 && link < static_cast<int>(documentLinks.size()) ? link : -1;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    NotifyAccessibleFocus(m_hWnd);
    if (focusedLink < 0)
        return;
    RECT bounds{0, 0, 0, 0};
    for (const RECT& rect : LinkLineRects(layout, documentLinks[focusedLink]))
        UnionRect(&bounds, &bounds, &rect);
    RECT client;
    GetClientRect(&client);
    const CPoint scroll = GetScrollPosition();
    int top = scroll.y;
    if (bounds.bottom > top + client.bottom)
        top = bounds.bottom - client.bottom;
    top = std::min<int>(top, bounds.top);
    if (top != scroll.y)
        ScrollToPosition(POINT{scroll.x, top});
}

void COrvantoView::OpenDocumentLink(int link)
{
    if (link < 0 || link >= static_cast<int>(documentLinks.size()))
        return;
    const UINT code = OpenHyperlink(LinkRun(layout, documentLinks[link].firstLink).linkTarget, SW_SHOW);
    if (code <= 32)
        ReportHyperlinkError(code);
}

void COrvantoView::DrawFocus(CDC* dc)
{
    if (!hasFocus)
        return;
    if (focusedLink < 0) {
        RECT client;
        GetClientRect(&client);
        const CPoint scroll = GetScrollPosition();
        OffsetRect(&client, scroll.x, scroll.y);
        DrawThemeFocus(m_hWnd, dc->m_hDC, &client);
        return;
    }
    const DocumentLink& link = documentLinks[focusedLink];
    // Painted again over the runs as they are drawn hot, whatever the pointer does.
    CObArray lit;
    for (int i = link.firstLink; i < link.firstLink + link.linkCount; ++i) {
        const CTextRun& run = LinkRun(layout, i);
        auto* copy = new CTextRun(run);
        copy->hot = 1;
        lit.Add(copy);
        dc->FillSolidRect(&run.rect, backColor);
    }
    DrawRuns(dc, lit, hotColor, hotUnderline);
    DeleteRuns(&lit);
    for (const RECT& rect : LinkLineRects(layout, link))
        DrawFocusRect(dc->m_hDC, &rect);
}

UINT COrvantoView::OnGetDlgCode(const MSG* key)
{
    UINT code = DLGC_WANTARROWS;
    if (!key)
        return code;
    const int links = static_cast<int>(documentLinks.size());
    // Tab stays in the view while there is a link to go to; the last one lets it go on.
    if (key->wParam == VK_TAB) {
        const bool backward = GetKeyState(VK_SHIFT) < 0;
        if (backward ? focusedLink >= 0 : focusedLink + 1 < links)
            code |= DLGC_WANTTAB;
    }
    // Without a focused link Enter stays the default button's.
    if (key->wParam == VK_RETURN && focusedLink >= 0)
        code |= DLGC_WANTMESSAGE;
    return code;
}

void COrvantoView::OnKeyDown(UINT key, UINT /*repeatCount*/, UINT /*flags*/)
{
    RECT client;
    GetClientRect(&client);
    const int line = std::max(1, lineHeight);
    if (selectable && GetKeyState(VK_SHIFT) < 0 && ExtendSelection(key)) {
        Default();
        return;
    }
    switch (key) {
    case VK_TAB:
        FocusLink(GetKeyState(VK_SHIFT) < 0 ? focusedLink - 1 : focusedLink + 1);
        break;
    case VK_RETURN:
    case VK_SPACE:
        OpenDocumentLink(focusedLink);
        break;
    case VK_UP:
        ScrollBy(-line);
        break;
    case VK_DOWN:
        ScrollBy(line);
        break;
    case VK_PRIOR:
        ScrollBy(-std::max(1, client.bottom - line));
        break;
    case VK_NEXT:
        ScrollBy(std::max(1, client.bottom - line));
        break;
    case VK_HOME:
        ScrollToPosition(POINT{GetScrollPosition().x, 0});
        break;
    case VK_END:
        ScrollToPosition(POINT{GetScrollPosition().x, totalSize.cy});
        break;
    case 'A':
        if (selectable && GetKeyState(VK_CONTROL) < 0)
            SelectText(0, DocumentText(layout, nullptr).GetLength());
        break;
    case 'C':
        if (selectable && GetKeyState(VK_CONTROL) < 0 && !selection.Empty())
            CopyTextToClipboard(selection.Utf8Text(layout.encoding));
        break;
    case 'P':
        // The owner prints, as it knows what there is to print.
        if (GetKeyState(VK_CONTROL) < 0)
            ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, ID_FILE_PRINT, 0);
        break;
    default:
        break;
    }
    Default();
}

void COrvantoView::ScrollBy(int dy)
{
    const CPoint scroll = GetScrollPosition();
    ScrollToPosition(POINT{scroll.x, scroll.y + dy});
}

int COrvantoView::TextPositionAtClient(CPoint point)
{
    const CPoint scroll = GetScrollPosition();
    CClientDC dc(this);
    return selection.PositionAt(&dc, layout, POINT{point.x + scroll.x, point.y + scroll.y});
}

void COrvantoView::SelectText(int anchor, int end)
{
    if (!selection.Select(anchor, end))
        return;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    if (!selection.Empty())
        OfferPrimarySelection(selection.Utf8Text(layout.encoding));
}

bool COrvantoView::ExtendSelection(UINT key)
{
    const int end = selection.End();
    int moved = end;
    RECT client;
    GetClientRect(&client);
    const int line = std::max(1, lineHeight);
    CClientDC dc(this);
    const RECT at = selection.RectOf(&dc, layout, end);
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        moved = selection.Step(layout.encoding, end, key == VK_RIGHT);
        break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
        // A line: just past the end's run; a page: the visible height less a line.
        const LONG page = std::max(line, static_cast<int>(client.bottom) - line);
        const LONG middle = (at.top + at.bottom) / 2;
        const LONG y = key == VK_UP ? at.top - 1 : key == VK_DOWN ? at.bottom + 1 : key == VK_PRIOR ? middle - page : middle + page;
        // Past the first or the last line the end goes to the text's start or end.
        moved = y < 0 ? 0 : y >= docHeight ? selection.Length() : selection.PositionAt(&dc, layout, POINT{at.left, y});
        break;
    }
    case VK_HOME:
        moved = selection.LineAt(end).start;
        break;
    case VK_END:
        moved = selection.LineAt(end).end;
        break;
    default:
        return false;
    }
    SelectText(selection.Anchor(), moved);
    // The end into view.
    const RECT to = selection.RectOf(&dc, layout, moved);
    const CPoint scroll = GetScrollPosition();
    if (to.top < scroll.y)
        ScrollToPosition(POINT{scroll.x, static_cast<int>(to.top)});
    else if (to.bottom > scroll.y + client.bottom)
        ScrollToPosition(POINT{scroll.x, static_cast<int>(to.bottom - client.bottom)});
    return true;
}

void COrvantoView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (selecting && (nFlags & MK_LBUTTON)) {
        // A press on a link that moves becomes a selection and opens nothing.
        if (!dragged && (std::abs(point.x - pressPoint.x) > kDragDistance || std::abs(point.y - pressPoint.y) > kDragDistance)) {
            dragged = 1;
            pressedLink = CString();
        }
        if (dragged)
            SelectText(selection.Anchor(), TextPositionAtClient(point));
    }
    Default();
}

void COrvantoView::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    if (selecting) {
        selecting = 0;
        const CString link = pressedLink;
        pressedLink = CString();
        if (!link.IsEmpty() && !dragged) {
            const UINT code = OpenHyperlink(link, SW_SHOW);
            if (code <= 32)
                ReportHyperlinkError(code);
        }
    }
    Default();
}

void COrvantoView::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    if (selectable) {
        const TextSpan word = selection.WordAt(layout.encoding, TextPositionAtClient(point));
        SelectText(word.start, word.end);
    }
    Default();
}

void COrvantoView::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (selectable) {
        ::SetFocus(m_hWnd);
        const int position = TextPositionAtClient(point);
        selecting = 1;
        dragged = 0;
        pressPoint = point;
        CTextRun* hit = nullptr;
        pressedLink = !(nFlags & MK_SHIFT) && layout.HitTest(PointerInDocument(), &hit) ? hit->linkTarget : CString();
        SelectText(nFlags & MK_SHIFT ? selection.Anchor() : position, position);
        Default();
        return;
    }
    // Where the pointer is now, as the hover tracking sees it; the message's point is not used.
    CTextRun* hit = nullptr;
    if (layout.HitTest(PointerInDocument(), &hit)) {
        const UINT code = OpenHyperlink(hit->linkTarget, SW_SHOW);
        if (code <= 32)
            ReportHyperlinkError(code);
    }
    Default();
}

UINT COrvantoView::OpenHyperlink(const char* documentTarget, int showCmd)
{
    // The shell, the desktop's handlers and their command lines take UTF-8.
    const std::string utf8Target = ToUtf8(layout.encoding, documentTarget);
    const char* target = utf8Target.c_str();
    const auto code = static_cast<UINT>(
        reinterpret_cast<std::uintptr_t>(ShellExecuteA(nullptr, "open", target, nullptr, nullptr, showCmd)));
    if (code > 32)
        return code;
    // Holds in turn the file type's name, the key of its open command and the command line.
    char command[kLaunchCommandSize];
    if (GetRegistryDefault(HKEY_CLASSES_ROOT, ".htm", command) != ERROR_SUCCESS)
        return code;
    std::strcat(command, "\\shell\\open\\command");  // a value holds at most 259 characters
    if (GetRegistryDefault(HKEY_CLASSES_ROOT, command, command) != ERROR_SUCCESS)
        return code;
    if (const UINT refused = BuildLaunchCommand(command, target))
        return refused;
    return WinExec(command, static_cast<UINT>(showCmd));
}

LONG COrvantoView::GetRegistryDefault(HKEY root, const char* subKey, char* out)
{
    HKEY key = nullptr;
    LONG status = RegOpenKeyExA(root, subKey, 0, KEY_QUERY_VALUE, &key);
    if (status != ERROR_SUCCESS)
        return status;
    char value[260];  // a value holds at most 259 characters
    LONG size = sizeof value;
    status = RegQueryValueA(key, nullptr, value, &size);
    if (status == ERROR_SUCCESS)
        std::strcpy(out, value);  // out may be subKey, which is no longer needed
    RegCloseKey(key);
    return status;
}

void COrvantoView::ReportHyperlinkError(UINT code)
{
    AfxMessageBox(HyperlinkErrorMessage(code), MB_OK, 0);
}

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
