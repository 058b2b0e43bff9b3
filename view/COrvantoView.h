#pragma once

#include "layout/CMarkupLayout.h"
#include "model/CTextStyle.h"
#include "platform/base/CString.h"
#include "platform/shell/Registry.h"
#include "platform/window/AccessibleContent.h"
#include "platform/window/CScrollView.h"
#include "platform/window/Cursor.h"
#include "platform/window/Keyboard.h"
#include "view/DocumentText.h"
#include "view/HotLinkStyle.h"
#include "view/ViewSelection.h"

// Shows a markup text: lays it out on the first paint after it was given, paints the laid-out
// runs, makes the link run under the pointer hot and shows the hand cursor over links.
// The owner gives a markup by assigning markup, clearing laidOut and invalidating the view.
// Screen readers get its text and links.
class COrvantoView : public CScrollView, public AccessibleContent {
    DECLARE_DYNCREATE(COrvantoView)

public:
    ~COrvantoView() override;

    DECLARE_MESSAGE_MAP()

public:
    static constexpr COLORREF kHotColor = kHotLinkColor;
    static constexpr BYTE kHotUnderline = kHotLinkUnderline;

    void OnInitialUpdate() override;

protected:
    COrvantoView();

    void OnDraw(CDC* dc) override;
    void OnTimer(UINT idEvent);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    // Opens the link under the pointer; neither argument is used. In a selectable view a press
    // begins a selection (with Shift extends it), and the link opens when it ends undragged.
    void OnLButtonDown(UINT nFlags, CPoint point);
    // A selectable view: the drag, its end, and a double click's word.
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    // Makes [anchor, end) of the document text the selection, repaints, and offers it as the
    // primary selection.
    void SelectText(int anchor, int end);
    // The place in the document text at the client point.
    int TextPositionAtClient(CPoint point);
    // Shift with a moving key: moves the selection's end as the key moves through the text, the
    // anchor kept; returns false for a key that moves nothing.
    bool ExtendSelection(UINT key);

    // Lays the markup out for the client area: at its full width, and once more for the width
    // the vertical scroll bar leaves when the document is taller than the area.
    void LayOutToClient(CDC* dc);
    // The keyboard: a tab stop whose Tab and Shift+Tab go from link to link before they leave the
    // view, Enter or Space opening the focused link, and the scrolling keys.
    void OnSetFocus(CWnd* lost);
    void OnKillFocus(CWnd* gaining);
    UINT OnGetDlgCode(const MSG* key);
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags);
    // Makes document link link (-1: none) the focused one and scrolls it into view.
    void FocusLink(int link);
    // Opens document link link as a click on it does.
    void OpenDocumentLink(int link);
    // The focus rectangle or the focused link, over what OnDraw painted.
    void DrawFocus(CDC* dc);
    // Scrolls by dy pixels, as far as the document reaches.
    void ScrollBy(int dy);

    // Takes the hand cursor from the system's help program; leaves handCursor null without one.
    void LoadHandCursor();
    // The pointer's position in document coordinates, wherever the pointer is.
    POINT PointerInDocument();

public:
    // Hands target to the shell; if the shell refuses, starts the program registered for web
    // pages with it. Returns the launch result: above 32 for success, else an error code.
    UINT OpenHyperlink(const char* target, int showCmd);
    // Reads the default value of root's subKey into out (260 bytes, may be subKey itself);
    // returns the registry status, leaving out untouched on failure.
    LONG GetRegistryDefault(HKEY root, const char* subKey, char* out);
    // Tells the user in a message box why a link could not be opened.
    void ReportHyperlinkError(UINT code);

    CString AccessibleText() override;
    TextEncoding AccessibleEncoding() override;
    int AccessibleLinkCount() override;
    Link AccessibleLink(int link) override;
    int AccessibleFocusedLink() override;
    void ActivateAccessibleLink(int link) override;

    COLORREF backColor;
    COLORREF hotColor;
    BYTE hotUnderline;
    BYTE laidOut;
    CMarkupLayout layout;
    CTextStyle baseStyle;
    CString markup;
    // What markup's bytes are in; Windows-1252 unless the owner says otherwise with the markup.
    TextEncoding markupEncoding = TextEncoding::Windows1252;
    HCURSOR handCursor;
    HCURSOR savedCursor;
    int docHeight;
    int docWidth;
    BYTE overLink;
    // 1 while the view has the keyboard focus.
    BYTE hasFocus;
    // The document's links, found at each layout.
    std::vector<DocumentLink> documentLinks;
    // Index of the focused one in documentLinks, -1 for none.
    int focusedLink;
    // Set at each layout.
    int lineHeight;
    // 1 when the user may select and copy text; the owner sets it.
    BYTE selectable = 0;
    CViewSelection selection;
    // While the first button is down in a selectable view: whether the pointer has moved far
    // enough to drag, where the press was, and the link it was on (none: empty).
    BYTE selecting = 0;
    BYTE dragged = 0;
    CPoint pressPoint;
    CString pressedLink;
};
