#include "platform/window/CView.h"

#include "platform/gdi/SysColor.h"
#include "platform/window/CPaintDC.h"
#include "platform/window/WindowHandle.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_PAINT()
ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

void CView::OnInitialUpdate()
{
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CView::OnPrepareDC(CDC* /*dc*/) {}

void CView::OnPaint()
{
    CPaintDC dc(this);
    if (!dc.m_hDC)
        return;
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    OnInitialUpdate();
    return 0;
}

void CView::BuildWindow(HWND hWnd)
{
    CWnd::BuildWindow(hWnd);
    hWnd->erases = true;
    hWnd->background = GetSysColor(COLOR_WINDOW);
}

void CView::PostNcDestroy()
{
    delete this;
}
