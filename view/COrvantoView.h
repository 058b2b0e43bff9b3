#pragma once

#include "model/CMarkupLayout.h"
#include "model/CTextStyle.h"
#include "platform/CScrollView.h"
#include "platform/CString.h"
#include "platform/Cursor.h"

// Shows a markup text: lays it out on the first paint after it was given, paints the laid-out
// runs, makes the link run under the pointer hot and shows the hand cursor over links.
// The owner gives a markup by assigning markup, clearing laidOut and invalidating the view.
class COrvantoView : public CScrollView {
    DECLARE_DYNCREATE(COrvantoView)

public:
    ~COrvantoView() override;

    DECLARE_MESSAGE_MAP()

public:
    void OnInitialUpdate() override;

protected:
    COrvantoView();

    void OnDraw(CDC* dc) override;
    void OnTimer(UINT idEvent);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);

    // Takes the hand cursor from the system's help program; leaves handCursor null without one.
    void LoadHandCursor();

public:
    COLORREF backColor;
    COLORREF hotColor;
    BYTE hotUnderline;
    BYTE laidOut;
    CMarkupLayout layout;
    CTextStyle baseStyle;
    CString markup;
    HCURSOR handCursor;
    HCURSOR savedCursor;
    int docHeight;
    int docWidth;
    BYTE overLink;
};
