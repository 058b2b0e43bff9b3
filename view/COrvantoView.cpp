#include "view/COrvantoView.h"

#include <algorithm>
#include <climits>
#include <memory>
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
#include "platform/shell/BrowserTarget.h"
#include "platform/shell/Registry.h"
#include "platform/shell/Shell.h"
#include "platform/window/CClientDC.h"
#include "platform/window/ClickCount.h"
#include "platform/window/Clipboard.h"
#include "platform/window/CMeasuringDC.h"
#include "platform/window/FocusRect.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Module.h"
#include "platform/window/PrintOperation.h"
#include "view/BuildLaunchCommand.h"
#include "view/DocumentText.h"
#include "view/HyperlinkErrorMessage.h"
#include "view/ViewCommands.h"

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
ON_WM_MOUSEWHEEL()
ON_WM_SETCURSOR()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
ON_WM_MBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_COMMAND(ID_OPEN_LINK, &COrvantoView::OnOpenMenuLink)
ON_COMMAND(ID_OPEN_LINK_IN_NEW_WINDOW, &COrvantoView::OnOpenMenuLinkInNewWindow)
ON_COMMAND(ID_COPY_LINK_ADDRESS, &COrvantoView::OnCopyMenuLink)
ON_COMMAND(ID_COPY, &COrvantoView::OnCopySelection)
END_MESSAGE_MAP()

COrvantoView::COrvantoView()
    : docHeight(0), docWidth(0), hasFocus(0), focusedLink(-1), lineHeight(0), caret(0), caretBrowsing(0)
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
    if (!laidOut)
        LayOutToClient(dc);
    const RECT document{0, 0, docWidth, docHeight};
    dc->FillSolidRect(&document, backColor);
    FillBeyondDocument(dc);
    DrawMatches(dc);
    if (selectable && !selection.Empty()) {
        RECT clip{0, 0, 0, 0};
        dc->GetClipBox(&clip);
        for (const RECT& rect : selection.Rects(dc, layout, clip.top, clip.bottom))
            dc->FillSolidRect(&rect, GetSysColor(COLOR_HIGHLIGHT));
    }
    layout.Draw(dc, hotColor, hotUnderline);
    DrawFocus(dc);
    if (caretBrowsing && hasFocus) {
        const RECT shown = CaretRect();
        dc->FillSolidRect(&shown, baseStyle.color);
    }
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
        ShowLinkToolTip(found ? hit : nullptr);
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

namespace {

// A markup this long lays out in a few milliseconds: sooner than a worker thread would start.
constexpr int kLayOutAtOnceBytes = 256 * 1024;

// The rectangle lines are laid out in for a client area width x height: 5 pixels in from each edge.
RECT LayoutRectFor(int width, int height)
{
    RECT rect{0, 0, width, height};
    InflateRect(&rect, -5, -5);
    return rect;
}

}  // namespace

void COrvantoView::LayOutToClient(CDC* dc)
{
    CSize client;
    CSize bars;
    GetTrueClientSize(client, bars);
    laidOut = 1;
    // Whatever is laid out elsewhere is for an older markup or size.
    layoutWork.Cancel();
    const int height = static_cast<int>(client.cy);
    // The vertical bar that a document taller than the area calls for covers the right of every
    // line, where no horizontal bar could reach: such a document is laid out for the width it
    // leaves. The lines that fill the area at the full width tell.
    CMarkupLayout part;
    bool complete = false;
    int partHeight = part.LayoutUntil(dc, markup, baseStyle, LayoutRectFor(client.cx, height), 0, markupEncoding,
                                      markupFormat, LayoutLimit{height, nullptr}, &complete);
    const bool narrow = (!complete || partHeight > height) && client.cx > bars.cx;
    const int width = static_cast<int>(narrow ? client.cx - bars.cx : client.cx);
    const RECT rect = LayoutRectFor(width, height);
    if (!narrow && complete) {
        ReplaceLayout(part);
    } else if (!layOutInBackground || markup.GetLength() <= kLayOutAtOnceBytes) {
        partHeight = layout.Layout(dc, markup, baseStyle, rect, 0, markupEncoding, markupFormat);
        complete = true;
    } else {
        // What the area shows first, from where it will stand; a view scrolled far into the
        // document it shows keeps that until the whole new layout is there.
        const int top = scrollAfterLayout ? static_cast<int>(scrollAfterLayout->y)
                                          : anchorAfterLayout.empty() ? static_cast<int>(GetScrollPosition().y) : 0;
        const bool shown = layout.runs.GetSize() > 0;
        if (shown && top > 2 * height) {
            StartBackgroundLayout(rect, width);
            return;
        }
        partHeight = part.LayoutUntil(dc, markup, baseStyle, rect, 0, markupEncoding, markupFormat,
                                      LayoutLimit{top + 2 * height, nullptr}, &complete);
        ReplaceLayout(part);
        if (!complete)
            StartBackgroundLayout(rect, width);
    }
    if (complete)
        ++wholeLayouts;
    docWidth = width;
    docHeight = partHeight;
    LaidOut(dc, complete, false);
}

void COrvantoView::ReplaceLayout(CMarkupLayout& laid)
{
    if (!layOutInBackground || layout.runs.GetSize() == 0) {
        layout.Replace(laid);
        return;
    }
    // Freeing the runs of a long document takes as long as a good part of its layout.
    auto old = std::make_shared<CMarkupLayout>();
    old->Replace(layout);
    layout.Replace(laid);
    layoutWork.Release([old]() mutable { old.reset(); });
}

namespace {

// What the worker thread makes of the whole document: its layout and what the window would
// otherwise find in it on its own thread.
struct WholeLayout {
    CMarkupLayout layout;
    int height = 0;
    std::vector<DocumentLink> links;
    DocumentReading reading;
};

}  // namespace

void COrvantoView::StartBackgroundLayout(const RECT& rect, int width)
{
    auto whole = std::make_shared<WholeLayout>();
    // The worker measures as the window's zoomed device context does.
    const int logPixelsY = std::max(1, MeasuringResolution() * zoom / 100);
    layoutWork.Start(
        [whole, logPixelsY, shownMarkup = markup, style = baseStyle, encoding = markupEncoding,
         format = markupFormat, rect](const std::atomic<bool>& cancelled) {
            CMeasuringDC dc(logPixelsY);
            bool complete = false;
            whole->height = whole->layout.LayoutUntil(&dc, shownMarkup, style, rect, 0, encoding, format,
                                                      LayoutLimit{INT_MAX, &cancelled}, &complete);
            if (!complete)
                return;
            whole->links = DocumentLinks(whole->layout);
            whole->reading = ReadDocument(whole->layout);
        },
        [this, whole, width] {
            // The part shown so far holds the same lines: the view stays where it is.
            ReplaceLayout(whole->layout);
            ++wholeLayouts;
            docWidth = width;
            docHeight = whole->height;
            documentLinks = std::move(whole->links);
            reading = std::move(whole->reading);
            CClientDC dc(this);
            ApplyZoom(&dc);
            LaidOut(&dc, true, true);
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        });
}

void COrvantoView::LaidOut(CDC* dc, bool complete, bool continued)
{
    SetScrollSizes(MM_TEXT, CSize(docWidth - 20, docHeight), sizeDefault, sizeDefault);
    if (continued) {
        // The links and the reading came with the layout; the focus and the caret stay.
        focusedLink = focusedLink < static_cast<int>(documentLinks.size()) ? focusedLink : -1;
        caret = std::min(caret, Reading().characters);
    } else {
        documentLinks = DocumentLinks(layout);
        focusedLink = -1;
        reading.reset();
        caret = 0;
    }
    lineHeight = TextHeight(dc, baseStyle);
    BrowsingLaidOut(dc, complete);
    wordStarts.reset();
    sentenceStarts.reset();
    if (selectable)
        selection.Reset(layout);
    if (finding.Count() > 0)
        finding.Reset(layout);
    // The line that stood at the top before a zoom is put back there once it is laid out.
    if (complete)
        ZoomLaidOut();
    // Screen readers hear of the new text once, when it is all there.
    if (complete)
        NotifyAccessibleContentReplaced(m_hWnd);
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
    // The caret comes to the link's start, where a screen reader's review goes on from.
    const std::vector<DocumentLink>& shown = Reading().links;
    if (static_cast<size_t>(focusedLink) < shown.size() && caret != shown[static_cast<size_t>(focusedLink)].start) {
        caret = shown[static_cast<size_t>(focusedLink)].start;
        NotifyAccessibleCaret(m_hWnd);
    }
    RECT bounds{0, 0, 0, 0};
    for (const RECT& rect : LinkLineRects(layout, documentLinks[focusedLink]))
        UnionRect(&bounds, &bounds, &rect);
    ScrollIntoView(bounds);
}

void COrvantoView::ScrollIntoView(const RECT& rect)
{
    RECT client;
    GetClientRect(&client);
    const CPoint scroll = GetScrollPosition();
    int top = scroll.y;
    if (rect.bottom > top + client.bottom)
        top = rect.bottom - client.bottom;
    top = std::min<int>(top, rect.top);
    if (top != scroll.y)
        ScrollToPosition(POINT{scroll.x, top});
}

void COrvantoView::OpenDocumentLink(int link)
{
    if (link < 0 || link >= static_cast<int>(documentLinks.size()))
        return;
    ActivateLink(LinkRun(layout, documentLinks[link].firstLink).linkTarget, false);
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
    case VK_F7:
        caretBrowsing = !caretBrowsing;
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (caretBrowsing)
            MoveCaretByKey(key);
        break;
    case VK_UP:
    case VK_DOWN:
        if (caretBrowsing)
            MoveCaretByKey(key);
        else
            ScrollBy(key == VK_UP ? -line : line);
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
        if (GetKeyState(VK_CONTROL) < 0)
            OnCopySelection();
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
    ApplyZoom(&dc);
    return selection.PositionAt(&dc, layout, POINT{point.x + scroll.x, point.y + scroll.y});
}

void COrvantoView::SelectText(int anchor, int end)
{
    const int before[2] = {std::min(selection.Anchor(), selection.End()),
                           std::max(selection.Anchor(), selection.End())};
    if (!selection.Select(anchor, end))
        return;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    if (!selection.Empty())
        OfferPrimarySelection(selection.Utf8Text(layout.encoding));
    // Screen readers hear of the selected text changing, not of a click's empty one moving.
    const int start = std::min(selection.Anchor(), selection.End());
    const int finish = std::max(selection.Anchor(), selection.End());
    if ((start != before[0] || finish != before[1]) && !(selection.Empty() && before[0] == before[1]))
        NotifyAccessibleSelection(m_hWnd);
}

bool COrvantoView::ExtendSelection(UINT key)
{
    const int end = selection.End();
    int moved = end;
    RECT client;
    GetClientRect(&client);
    const int line = std::max(1, lineHeight);
    CClientDC dc(this);
    ApplyZoom(&dc);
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
    ScrollIntoView(selection.RectOf(&dc, layout, moved));
    return true;
}

void COrvantoView::OnCopySelection()
{
    if (selectable && !selection.Empty())
        CopyTextToClipboard(selection.Utf8Text(layout.encoding));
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
        if (!link.IsEmpty() && !dragged)
            ActivateLink(link, pressedForNewWindow != 0);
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
    // Where the pointer is now, as the hover tracking sees it.
    const POINT pointer = PointerInDocument();
    const int clicked = OffsetAtPoint(pointer);
    if (clicked >= 0 && clicked != caret) {
        caret = clicked;
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        NotifyAccessibleCaret(m_hWnd);
    }
    CTextRun* hit = nullptr;
    const bool onLink = layout.HitTest(pointer, &hit);
    if (selectable) {
        ::SetFocus(m_hWnd);
        const int position = TextPositionAtClient(point);
        // A triple click's third press selects its line and opens no link.
        if (GetClickCount(m_hWnd) == 3 && !(nFlags & MK_SHIFT)) {
            const TextSpan line = selection.LineAt(position);
            selecting = 0;
            pressedLink = CString();
            SelectText(line.start, line.end);
            Default();
            return;
        }
        selecting = 1;
        dragged = 0;
        pressPoint = point;
        // The link opens when the button comes up without a drag.
        pressedLink = !(nFlags & MK_SHIFT) && onLink ? hit->linkTarget : CString();
        pressedForNewWindow = (nFlags & MK_CONTROL) ? 1 : 0;
        SelectText(nFlags & MK_SHIFT ? selection.Anchor() : position, position);
        Default();
        return;
    }
    if (onLink)
        ActivateLink(hit->linkTarget, (nFlags & MK_CONTROL) != 0);
    Default();
}

UINT COrvantoView::OpenHyperlink(const char* documentTarget, int showCmd)
{
    // The shell, the desktop's handlers and their command lines take UTF-8.
    const std::string utf8Target = ToUtf8(layout.encoding, documentTarget);
    const char* target = utf8Target.c_str();
    const auto code = static_cast<UINT>(
        reinterpret_cast<std::uintptr_t>(ShellExecuteA(nullptr, "open", target, nullptr, nullptr, showCmd)));
    // Only what a browser is for goes on to the program registered for web pages: never a script,
    // a desktop entry or a scheme such as javascript: that the shell left alone.
    if (code > 32 || !IsBrowserTarget(utf8Target))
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

const DocumentReading& COrvantoView::Reading()
{
    if (!reading)
        reading = ReadDocument(layout);
    return *reading;
}

std::vector<int> COrvantoView::ShownRunEdges(int run)
{
    const ShownRun& shown = Reading().runs[static_cast<size_t>(run)];
    CClientDC dc(this);
    ApplyZoom(&dc);
    return ::CharacterEdges(&dc, *static_cast<const CTextRun*>(layout.runs.GetAt(shown.run)), layout.encoding);
}

int COrvantoView::OffsetAtPoint(POINT point)
{
    const DocumentReading& text = Reading();
    for (size_t i = 0; i < text.runs.size(); ++i) {
        const auto& run = *static_cast<const CTextRun*>(layout.runs.GetAt(text.runs[i].run));
        if (!PtInRect(&run.rect, point))
            continue;
        const std::vector<int> edges = ShownRunEdges(static_cast<int>(i));
        for (size_t c = 0; c + 1 < edges.size(); ++c) {
            // The nearer edge of the character under the point.
            const int left = std::min(edges[c], edges[c + 1]);
            const int right = std::max(edges[c], edges[c + 1]);
            if (point.x >= left && point.x < right)
                return text.runs[i].start + static_cast<int>(c) + ((point.x - left) * 2 >= right - left ? 1 : 0);
        }
        return text.runs[i].end;
    }
    return -1;
}

RECT COrvantoView::CaretRect()
{
    const DocumentReading& text = Reading();
    if (text.runs.empty())
        return RECT{0, 0, 0, 0};
    // The run the caret stands in, or the one it follows.
    size_t i = 0;
    while (i + 1 < text.runs.size() && text.runs[i + 1].start <= caret)
        ++i;
    const auto& run = *static_cast<const CTextRun*>(layout.runs.GetAt(text.runs[i].run));
    const std::vector<int> edges = ShownRunEdges(static_cast<int>(i));
    const auto at = static_cast<size_t>(std::clamp(caret - text.runs[i].start, 0, static_cast<int>(edges.size()) - 1));
    return RECT{edges[at], run.rect.top, edges[at] + 1, run.rect.bottom};
}

void COrvantoView::MoveCaret(int offset)
{
    caret = std::clamp(offset, 0, Reading().characters);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ScrollIntoView(CaretRect());
    NotifyAccessibleCaret(m_hWnd);
}

void COrvantoView::MoveCaretByKey(UINT key)
{
    const DocumentReading& text = Reading();
    if (key == VK_LEFT || key == VK_RIGHT) {
        MoveCaret(caret + (key == VK_LEFT ? -1 : 1));
        return;
    }
    // Up and down keep the caret's place in its line as far as the other line reaches.
    const std::vector<int>& starts = text.lineStarts;
    if (starts.empty())
        return;
    const auto line = static_cast<int>(std::upper_bound(starts.begin(), starts.end(), caret) - starts.begin()) - 1;
    const int target = key == VK_UP ? line - 1 : line + 1;
    if (line < 0 || target < 0 || target >= static_cast<int>(starts.size()))
        return;
    const int column = caret - starts[static_cast<size_t>(line)];
    const int targetEnd = target + 1 < static_cast<int>(starts.size()) ? starts[static_cast<size_t>(target) + 1] - 1
                                                                        : text.characters;
    MoveCaret(std::min(starts[static_cast<size_t>(target)] + column, std::max(starts[static_cast<size_t>(target)], targetEnd)));
}

std::string COrvantoView::Text(int* characters)
{
    *characters = Reading().characters;
    return Reading().text;
}

int COrvantoView::LinkCount()
{
    return static_cast<int>(Reading().links.size());
}

std::vector<AccessibleDocument::Link> COrvantoView::Links(int first, int count)
{
    const DocumentReading& text = Reading();
    std::vector<Link> links;
    for (int i = first; i < first + count; ++i) {
        const DocumentLink& found = text.links[static_cast<size_t>(i)];
        const auto* run = static_cast<const CTextRun*>(layout.links.GetAt(found.firstLink));
        links.push_back(Link{found.start, found.end,
                             ToUtf8(layout.encoding, std::string(static_cast<LPCSTR>(run->linkTarget),
                                                                 static_cast<size_t>(run->linkTarget.GetLength())))});
    }
    return links;
}

void COrvantoView::ActivateLink(int link)
{
    OpenDocumentLink(link);
}

std::vector<AccessibleDocument::Run> COrvantoView::Runs()
{
    const CPoint scroll = GetScrollPosition();
    std::vector<Run> runs;
    for (const ShownRun& shown : Reading().runs) {
        const RECT& rect = static_cast<const CTextRun*>(layout.runs.GetAt(shown.run))->rect;
        runs.push_back(Run{shown.start, shown.end, rect.left - scroll.x, rect.top - scroll.y, rect.right - rect.left,
                           rect.bottom - rect.top});
    }
    return runs;
}

std::vector<int> COrvantoView::CharacterEdges(int run)
{
    std::vector<int> edges = ShownRunEdges(run);
    const int scrollX = GetScrollPosition().x;
    for (int& edge : edges)
        edge -= scrollX;
    return edges;
}

namespace {

AccessibleDocument::Attributes AttributesOf(const CTextStyle& style, TextEncoding encoding)
{
    AccessibleDocument::Attributes attributes;
    attributes.family = ToUtf8(encoding, std::string(static_cast<LPCSTR>(style.face), static_cast<size_t>(style.face.GetLength())));
    attributes.points = style.pointSize;
    attributes.bold = style.bold != 0;
    attributes.italic = style.italic != 0;
    attributes.underline = style.underline != 0;
    attributes.red = GetRValue(style.color);
    attributes.green = GetGValue(style.color);
    attributes.blue = GetBValue(style.color);
    return attributes;
}

}  // namespace

AccessibleDocument::Attributes COrvantoView::RunAttributes(int run)
{
    const auto& laid = *static_cast<const CTextRun*>(layout.runs.GetAt(Reading().runs[static_cast<size_t>(run)].run));
    return AttributesOf(*laid.style, layout.encoding);
}

AccessibleDocument::Attributes COrvantoView::DefaultAttributes()
{
    return AttributesOf(baseStyle, layout.encoding);
}

std::vector<int> COrvantoView::Starts(Unit unit)
{
    switch (unit) {
    case Unit::Word:
        if (!wordStarts)
            wordStarts = WordStarts(Reading(), layout.encoding);
        return *wordStarts;
    case Unit::Sentence:
        if (!sentenceStarts)
            sentenceStarts = SentenceStarts(Reading());
        return *sentenceStarts;
    case Unit::Line:
        break;
    }
    return Reading().lineStarts;
}

int COrvantoView::Caret()
{
    return caret;
}

bool COrvantoView::SetCaret(int offset)
{
    if (offset < 0 || offset > Reading().characters)
        return false;
    MoveCaret(offset);
    return true;
}

bool COrvantoView::Selection(int* start, int* end)
{
    if (!selectable || selection.Empty())
        return false;
    *start = selection.Character(layout.encoding, std::min(selection.Anchor(), selection.End()));
    *end = selection.Character(layout.encoding, std::max(selection.Anchor(), selection.End()));
    return true;
}

bool COrvantoView::Select(int start, int end)
{
    if (!selectable || start < 0 || end < start || end > Reading().characters)
        return false;
    SelectText(selection.Byte(layout.encoding, start), selection.Byte(layout.encoding, end));
    return true;
}

int COrvantoView::AccessibleFocusedLink()
{
    return hasFocus ? focusedLink : -1;
}
