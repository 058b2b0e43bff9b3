#pragma once
// MFC's view without a document: paints itself through OnDraw and deletes itself when its
// window has gone.

#include "platform/gdi/CDC.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageMap.h"

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)

public:
    // Called on WM_INITIALUPDATE; repaints the whole view.
    virtual void OnInitialUpdate();
    // Readies the paint device context for OnDraw.
    virtual void OnPrepareDC(CDC* dc);

protected:
    CView() = default;

    virtual void OnDraw(CDC* dc) = 0;
    void OnPaint();
    LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
    void BuildWindow(HWND hWnd) override;
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()
};
