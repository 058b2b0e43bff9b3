#include "view/COrvantoView.h"

#include "model/CTextRun.h"
#include "platform/base/Rect.h"
#include "platform/gdi/SysColor.h"
#include "platform/window/Module.h"
#include "view/TextHeight.h"

namespace {

// Ten times a second the view looks which link lies under the pointer.
constexpr UINT_PTR kHoverTimer = 101;
constexpr UINT kHoverPeriod = 100;
// The help program's hand cursor.
constexpr WORD kHandCursor = 106;

}  // namespace

IMPLEMENT_DYNCREATE(COrvantoView, CScrollView)

BEGIN_MESSAGE_MAP(COrvantoView, CScrollView)
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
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
    }
    const RECT document{0, 0, docWidth, docHeight};
    dc->FillSolidRect(&document, backColor);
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
