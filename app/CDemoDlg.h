#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/BrowseHistory.h"
#include "app/FindInView.h"
#include "app/MarkupFile.h"
#include "app/ResizeLayout.h"
#include "platform/shell/FileWatch.h"
#include "platform/window/BackgroundWork.h"
#include "platform/window/CButton.h"
#include "platform/window/CDialog.h"
#include "platform/window/Cursor.h"
#include "platform/window/DropFiles.h"
#include "view/LinkFollower.h"

class COrvantoView;

// Where a minimised dialog draws its icon: centred in the client area, halves truncated toward
// zero, so an area one pixel smaller than the icon still puts it at 0.
POINT CenterIcon(const RECT& client, int iconWidth, int iconHeight);

// The main dialog: OK, Cancel and a view of the demonstration markup where the hidden group box
// is; its system menu offers the About box. Given a file, it shows that file's markup instead,
// follows the file's changes, can be resized and takes files dropped onto it; its links lead to
// other documents in the same window, with Back and Forward.
class CDemoDlg : public CDialog, public LinkFollower {
public:
    explicit CDemoDlg(CWnd* parent = nullptr);
    ~CDemoDlg() override;

    DECLARE_MESSAGE_MAP()

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnSize(UINT type, int cx, int cy);
    void OnDropFiles(HDROP drop);
    // Prints the file's markup through the print dialog; the demonstration prints nothing.
    void OnFilePrint();

    // Caption, resizing, watching and drops for the file's dialog.
    void ShowMarkupFile();
    // Shows the file's bytes again if they changed; a file that cannot be read keeps the view.
    void ReloadMarkupFile();
    static void MarkupFileChanged(void* dialog);
    // Where the children are now, for the client size they are placed for.
    void StartResizeLayout(SIZE client);
    COrvantoView* View() const;
    // Gives the view new markup, or lays the old one out again, keeping the scroll position.
    void RefreshView(const CMarkupFile* shown);

    // Browsing from the file's dialog: links followed in place, Back and Forward, opening files.
    void ShowLinkedDocument(const std::string& fileName, const std::string& fragment, bool newWindow) override;
    void LeavingForAnchor(POINT scroll) override;
    // The keys, mouse buttons and header bar buttons of browsing.
    void SetUpBrowsing();
    // Replaces the shown document with the file name, scrolled to anchor where it has one, else
    // to scroll, once the file is read (on the worker thread); leaving is called just before, while
    // the document left is still shown. Says in a message box why not when it cannot be read.
    void ShowDocument(const CString& name, POINT scroll, const std::string& anchor, std::function<void()> leaving);
    // ShowDocument, with the document left behind on the Back list.
    void GoTo(const CString& name, const std::string& anchor = {});
    void GoThroughHistory(bool back);
    void OnGoBack();
    void OnGoForward();
    void OnOpenFile();
    void OnCloseWindow();
    // The find bar: Ctrl+F, F3, Shift+F3.
    void OnFind();
    void OnFindNext();
    void OnFindPrevious();
    // Zoom: Ctrl with plus, minus and 0, the header bar's button back to 100 %; the wheel's
    // zoom is the view's, which tells the dialog.
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomReset();
    void ShowZoom();
    void UpdateHistoryButtons();
    // The view's scroll position now.
    POINT ViewScroll() const;

public:
    CButton placeholder;
    HICON appIcon;
    // Null for the demonstration.
    std::unique_ptr<CMarkupFile> markupFile;
    CFileWatch fileWatch;
    // Reads the file again when it changed, and reads a document to be shown in its place.
    CBackgroundWork fileReading;
    CBackgroundWork documentReading;
    CResizeLayout resizeLayout;
    CBrowseHistory history;
    // The file's window's find bar; null for the demonstration.
    std::unique_ptr<CFindInView> find;
    // The file's window's size as last resized, kept for the next run.
    SIZE keptSize{0, 0};
};
