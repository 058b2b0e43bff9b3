#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "layout/CMarkupLayout.h"
#include "model/CTextStyle.h"
#include "platform/base/CString.h"
#include "platform/shell/Registry.h"
#include "platform/window/AccessibleContent.h"
#include "platform/window/BackgroundWork.h"
#include "platform/window/CScrollView.h"
#include "platform/window/Cursor.h"
#include "platform/window/Keyboard.h"
#include "view/DocumentText.h"
#include "view/HotLinkStyle.h"
#include "view/LinkAction.h"

#include <optional>
#include <string>

class CContextMenu;
class LinkFollower;
#include "view/ViewFind.h"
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
    // begins a selection (with Shift extends it), and the link opens when it ends undragged; a
    // triple click's third press selects its line.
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

    // Lays the markup out for the client area once: at the width the vertical scroll bar leaves
    // when as much of the document as fills the area at its full width shows that it will not
    // fit, else at the full width. In the background (see layOutInBackground) the part the area
    // shows comes first and the whole document later.
    void LayOutToClient(CDC* dc);
    // A new layout is in place, of height docHeight and as wide as docWidth: the scroll bars,
    // links, caret and screen readers follow. A layout that completes the part laid out before
    // (continued) keeps the focused link and the caret.
    void LaidOut(CDC* dc, bool complete, bool continued);
    // Puts laid in place of the layout; a file's view frees the old runs on the worker thread.
    void ReplaceLayout(CMarkupLayout& laid);
    // Lays out the whole markup in rect on the worker thread; then LaidOut.
    void StartBackgroundLayout(const RECT& rect, int width);
    // The keyboard: a tab stop whose Tab and Shift+Tab go from link to link before they leave the
    // view, Enter or Space opening the focused link, the scrolling keys, and F7 for the caret.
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
    // Hands target to the shell; if the shell refuses a target of a kind a browser is for (see
    // IsBrowserTarget), starts the program registered for web pages with it. Returns the launch result: above 32 for success, else an error code.
    UINT OpenHyperlink(const char* target, int showCmd);
    // Reads the default value of root's subKey into out (260 bytes, may be subKey itself);
    // returns the registry status, leaving out untouched on failure.
    LONG GetRegistryDefault(HKEY root, const char* subKey, char* out);
    // Tells the user in a message box why a link could not be opened.
    void ReportHyperlinkError(UINT code);

    // For screen readers: the text as shown, its runs where the view shows them now.
    std::string Text(int* characters) override;
    int LinkCount() override;
    std::vector<Link> Links(int first, int count) override;
    void ActivateLink(int link) override;
    std::vector<Run> Runs() override;
    std::vector<int> CharacterEdges(int run) override;
    Attributes RunAttributes(int run) override;
    Attributes DefaultAttributes() override;
    std::vector<int> Starts(Unit unit) override;
    int Caret() override;
    bool SetCaret(int offset) override;
    // The selection in characters of the text as shown; only a selectable view has one.
    bool Selection(int* start, int* end) override;
    bool Select(int start, int end) override;
    int AccessibleFocusedLink() override;

    // The text as shown, read when first asked for after each layout.
    const DocumentReading& Reading();
    // The document edges of each character of shown run run of Reading().
    std::vector<int> ShownRunEdges(int run);
    // The place in Reading() of the character under the document point; -1 off the text.
    int OffsetAtPoint(POINT point);
    // Puts the caret at offset (kept in the text), scrolls it into view and tells screen readers.
    void MoveCaret(int offset);
    // The caret's document rectangle: a pixel wide, a line high; empty without text.
    RECT CaretRect();
    // Moves the caret by the arrow key, as caret browsing does.
    void MoveCaretByKey(UINT key);

    // Set by the owner of a file's view: a long document taller than the client area is laid out
    // on another thread after the part the area shows, which is laid out at once (or, when the view
    // is scrolled far into a document it shows, after the old layout that stays until then).
    bool layOutInBackground = false;
    // True while the whole document is being laid out on the other thread.
    bool LayingOut() const { return layoutWork.Busy(); }
    // Whole layouts made for the window, the parts laid out at once not counted.
    int wholeLayouts = 0;

    COLORREF backColor;
    COLORREF hotColor;
    BYTE hotUnderline;
    BYTE laidOut;
    CMarkupLayout layout;
    CTextStyle baseStyle;
    CString markup;
    // What markup's bytes are in; Windows-1252 unless the owner says otherwise with the markup.
    TextEncoding markupEncoding = TextEncoding::Windows1252;
    // Which reader markup goes to; the markup reader unless the owner says otherwise.
    MarkupFormat markupFormat = MarkupFormat::Markup;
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

    // A view of a file, which links are resolved against and followed from (see
    // ViewBrowsing.cpp). Empty for the demonstration, whose view keeps its own ways.
public:
    // The shown document's URI; set by the owner with the markup.
    std::string baseUri;
    // Shows the local documents links lead to; the owner's.
    LinkFollower* linkFollower = nullptr;
    // Where the next layout is scrolled to: anchor when the document has it, else position.
    void ScrollAfterLayout(POINT position, const std::string& anchor = {});

protected:
    // Follows a link's target (the document's bytes): launched for the demonstration and
    // anything that is not a local document, else shown by the link follower.
    void ActivateLink(const char* target, bool newWindow);
    // Scrolls to the named anchor's line; false when the document has no such anchor.
    bool ScrollToAnchor(const std::string& name);
    // A link's jump to an anchor of this document, which the link follower may go back from.
    void ScrollToAnchorFromLink(const std::string& name);
    // Scrolls as little as brings rect (document pixels) into view, its top first.
    void ScrollIntoView(const RECT& rect);
    // Called at each layout: the wheel's line and a waiting scroll position; an anchor the part
    // laid out so far lacks waits for the whole layout (complete).
    void BrowsingLaidOut(CDC* dc, bool complete);
    // The client area beyond the document, in the document's background (a file's view only).
    void FillBeyondDocument(CDC* dc);
    // The tooltip of the link under the pointer: its resolved target.
    void ShowLinkToolTip(const CTextRun* link);
    void OnMButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    // The right click's menu for the link under the pointer, if any; entries go in by concern.
    void AddLinkMenuItems(CContextMenu& menu);
    void OnOpenMenuLink();
    void OnOpenMenuLinkInNewWindow();
    void OnCopyMenuLink();
    // Ctrl+C and the context menu's Copy: the selection onto the clipboard as UTF-8.
    void OnCopySelection();
    // The target (document bytes) of the link under the pointer, or null.
    const char* LinkTargetUnderPointer();
    // What following target would do, resolved against the document.
    LinkAction ResolveTarget(const char* target) const;

    CBackgroundWork layoutWork;

    std::optional<POINT> scrollAfterLayout;
    std::string anchorAfterLayout;
    // The link the tooltip and the context menu are about.
    const CTextRun* toolTipLink = nullptr;
    std::string menuTarget;

public:
    std::optional<DocumentReading> reading;
    std::optional<std::vector<int>> wordStarts;
    std::optional<std::vector<int>> sentenceStarts;
    // Where the caret stands in Reading(); drawn only while caret browsing, which F7 turns on and
    // off, with the arrow keys then moving it.
    int caret;
    BYTE caretBrowsing;
    // 1 when the user may select and copy text; the owner sets it.
    BYTE selectable = 0;
    CViewSelection selection;
    // While the first button is down in a selectable view: whether the pointer has moved far
    // enough to drag, where the press was, the link it was on (none: empty) and whether that
    // link goes to a new window.
    BYTE selecting = 0;
    BYTE dragged = 0;
    BYTE pressedForNewWindow = 0;
    CPoint pressPoint;
    CString pressedLink;

    // Finding text (see ViewFinding.cpp): every match painted, the current one scrolled to.
public:
    // Finds the UTF-8 text anew, the current match the first from the one before; returns the
    // number of matches.
    int FindText(const std::string& utf8);
    // Makes the next (or previous) match the current one; true when that wrapped round.
    bool FindNext(bool backward);
    // Paints no matches any more.
    void ClearFind();
    // 1-based, 0 without matches.
    int FindCurrent() const { return finding.Current() + 1; }
    int FindCount() const { return finding.Count(); }
    static constexpr COLORREF kMatchColor = 0x80F0FF;
    static constexpr COLORREF kCurrentMatchColor = 0x3CA0FF;

protected:
    void ScrollToCurrentMatch();
    // Under the text, before the selection.
    void DrawMatches(CDC* dc);
    CViewFind finding;

    // Zoom (see ViewZoom.cpp): the layout's resolution scaled, so every size in the document
    // keeps its proportion to the others.
public:
    static constexpr int kMinZoom = 50;
    static constexpr int kMaxZoom = 400;
    // Lays the document out again at percent (kept within the bounds) of its size, its first
    // visible line kept first; false when that is the zoom already.
    bool SetZoom(int percent);
    // One step larger (steps > 0) or smaller, from the steps of a zoom menu.
    bool ZoomBy(int steps);
    int Zoom() const { return zoom; }

protected:
    void OnPrepareDC(CDC* dc) override;
    // Measures as the layout did: at the zoomed resolution.
    void ApplyZoom(CDC* dc) const;
    // Ctrl with the wheel zooms and tells the owner (ID_VIEW_ZOOMED).
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    // After a zoom's layout: the kept line back at the top.
    void ZoomLaidOut();
    int zoom = 100;
    // The byte of DocumentText that begins the first visible line, while a zoom's layout is due.
    std::optional<int> keptTextAtTop;
};
