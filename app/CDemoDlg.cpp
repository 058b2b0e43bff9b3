#include "app/CDemoDlg.h"

#include "app/CAboutDlg.h"

#include <string>
#include "demo/MainView.h"
#include "demo/Resource.h"
#include "platform/window/CDataExchange.h"
#include "platform/window/CMenu.h"
#include "platform/window/CPaintDC.h"
#include "platform/shell/LinkUri.h"
#include "platform/shell/NewInstance.h"
#include "platform/shell/SavedSettings.h"
#include "platform/window/CWinApp.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Module.h"
#include "platform/window/FileChooser.h"
#include "platform/window/Keyboard.h"
#include "platform/window/RecentFiles.h"
#include "platform/window/TopLevelSize.h"
#include "platform/window/WindowCommands.h"
#include "platform/window/WindowFrame.h"
#include "platform/window/PrintOperation.h"
#include "view/COrvantoView.h"
#include "view/DocumentPrint.h"
#include "view/ViewCommands.h"

namespace {

// Room for the longest string of the string table.
constexpr int kMenuTextSize = 256;
// The system menu's Print item, for a file.
constexpr unsigned IDM_PRINT = 0x0020;

// Browsing a file's documents.
constexpr UINT ID_GO_BACK = 0x8001;
constexpr UINT ID_GO_FORWARD = 0x8002;
constexpr UINT ID_OPEN_FILE = 0x8003;
constexpr UINT ID_CLOSE_WINDOW = 0x8004;
constexpr UINT ID_FIND = 0x8005;
constexpr UINT ID_FIND_NEXT = 0x8006;
constexpr UINT ID_FIND_PREVIOUS = 0x8007;
constexpr UINT ID_ZOOM_IN = 0x8008;
constexpr UINT ID_ZOOM_OUT = 0x8009;
constexpr UINT ID_ZOOM_RESET = 0x800A;
// Where the file's window keeps its size between runs.
constexpr char kWindowSettings[] = "Window";

const char* EncodingOption(EncodingChoice choice)
{
    switch (choice) {
    case EncodingChoice::Windows1252:
        return "--encoding=windows-1252";
    case EncodingChoice::Utf8:
        return "--encoding=utf-8";
    case EncodingChoice::Auto:
        break;
    }
    return "";
}

}  // namespace

BEGIN_MESSAGE_MAP(CDemoDlg, CDialog)
ON_COMMAND(ID_GO_BACK, &CDemoDlg::OnGoBack)
ON_COMMAND(ID_GO_FORWARD, &CDemoDlg::OnGoForward)
ON_COMMAND(ID_OPEN_FILE, &CDemoDlg::OnOpenFile)
ON_COMMAND(ID_CLOSE_WINDOW, &CDemoDlg::OnCloseWindow)
ON_COMMAND(ID_FIND, &CDemoDlg::OnFind)
ON_COMMAND(ID_FIND_NEXT, &CDemoDlg::OnFindNext)
ON_COMMAND(ID_FIND_PREVIOUS, &CDemoDlg::OnFindPrevious)
ON_COMMAND(ID_ZOOM_IN, &CDemoDlg::OnZoomIn)
ON_COMMAND(ID_ZOOM_OUT, &CDemoDlg::OnZoomOut)
ON_COMMAND(ID_ZOOM_RESET, &CDemoDlg::OnZoomReset)
ON_COMMAND(ID_VIEW_ZOOMED, &CDemoDlg::ShowZoom)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_SIZE()
ON_WM_DROPFILES()
ON_COMMAND(ID_FILE_PRINT, &CDemoDlg::OnFilePrint)
END_MESSAGE_MAP()

CDemoDlg::CDemoDlg(CWnd* parent) : CDialog(IDD_ORVANTO2_DIALOG, parent)
{
    appIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

CDemoDlg::~CDemoDlg()
{
    // The file's window is as large as it was left; the demonstration keeps its template's size.
    if (markupFile && keptSize.cx > 0)
        SaveSize(kWindowSettings, keptSize);
}

void CDemoDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PLACEHOLDER, placeholder);
}

BOOL CDemoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    if (CMenu* systemMenu = GetSystemMenu(FALSE)) {
        char aboutText[kMenuTextSize];
        if (LoadStringA(AfxGetResourceHandle(), IDS_ABOUTBOX, aboutText, kMenuTextSize) > 0) {
            systemMenu->AppendMenu(MF_SEPARATOR);
            systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutText);
        }
        if (markupFile)
            systemMenu->AppendMenu(MF_STRING, IDM_PRINT, "&Print...");
    }

    SetIcon(appIcon, TRUE);
    SetIcon(appIcon, FALSE);

    RECT rect;
    placeholder.GetWindowRect(&rect);
    ScreenToClient(&rect);

    auto* view = static_cast<COrvantoView*>(RUNTIME_CLASS(COrvantoView)->CreateObject());
    if (!view)
        return TRUE;
    if (!view->Create(nullptr, nullptr, kViewStyle, rect, this, IDC_VIEW, nullptr)) {
        delete view;
        return TRUE;
    }
    ::SetParent(view->m_hWnd, m_hWnd);

    view->markup = markupFile ? markupFile->markup : CString(kDemoMarkup);
    view->markupEncoding = markupFile ? markupFile->encoding : TextEncoding::Windows1252;
    view->markupFormat = markupFile ? markupFile->format : MarkupFormat::Markup;
    // The demonstration is the view as it always was; a file's text may be selected and copied.
    view->selectable = markupFile ? 1 : 0;
    // A file's window answers while a long document is laid out; the demonstration is laid out
    // at once.
    view->layOutInBackground = markupFile != nullptr;
    view->laidOut = 0;
    ::InvalidateRect(view->m_hWnd, nullptr, TRUE);
    ::SendMessageA(view->m_hWnd, WM_INITIALUPDATE, 0, 0);
    if (markupFile)
        ShowMarkupFile();
    return TRUE;
}

void CDemoDlg::OnSysCommand(UINT id, LPARAM /*lParam*/)
{
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
    } else if ((id & 0xFFF0) == IDM_PRINT) {
        OnFilePrint();
    } else {
        Default();
    }
}

void CDemoDlg::OnPaint()
{
    if (IsIconic()) {
        CPaintDC dc(this);
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC), 0);
        const int iconWidth = GetSystemMetrics(SM_CXICON);
        const int iconHeight = GetSystemMetrics(SM_CYICON);
        RECT client;
        GetClientRect(&client);
        const POINT at = CenterIcon(client, iconWidth, iconHeight);
        DrawIcon(dc.m_hDC, at.x, at.y, appIcon);
    } else {
        Default();
    }
}

void CDemoDlg::OnFilePrint()
{
    COrvantoView* view = View();
    if (!markupFile || !view)
        return;
    CDocumentPrint document(view->markup, view->markupEncoding, view->baseStyle);
    std::string error;
    const CString caption = markupFile->Caption();
    if (!RunPrintDialog(m_hWnd, caption, document, error))
        AfxMessageBox(("Printing failed: " + error).c_str(), MB_OK);
}

HCURSOR CDemoDlg::OnQueryDragIcon()
{
    return appIcon;
}

// The main dialog with a file: its caption, resizing, live reload and dropped files.

COrvantoView* CDemoDlg::View() const
{
    return static_cast<COrvantoView*>(CWnd::FromHandle(::GetDlgItem(m_hWnd, IDC_VIEW)));
}

void CDemoDlg::ShowMarkupFile()
{
    SetUpBrowsing();
    SetWindowText(markupFile->Caption());
    ModifyStyle(0, WS_THICKFRAME);
    DragAcceptFiles(m_hWnd, TRUE);
    if (markupFile->CanChange())
        fileWatch.Watch(markupFile->name, &CDemoDlg::MarkupFileChanged, this);
    else
        fileWatch.Stop();
}

void CDemoDlg::MarkupFileChanged(void* dialog)
{
    static_cast<CDemoDlg*>(dialog)->ReloadMarkupFile();
}

void CDemoDlg::ReloadMarkupFile()
{
    // The document being read in its place is the one to show.
    if (documentReading.Busy())
        return;
    // Read on the worker thread, where a large file or a slow disk holds nothing up.
    auto read = std::make_shared<CMarkupFile>(markupFile->name, markupFile->encodingChoice, markupFile->format);
    auto changed = std::make_shared<bool>(false);
    fileReading.Start(
        [read, changed, shown = markupFile->markup](const std::atomic<bool>& /*cancelled*/) {
            CString reason;
            *changed = read->Read(reason) && read->markup != shown;
        },
        [this, read, changed] {
            if (!*changed || !markupFile || markupFile->name != read->name)
                return;
            *markupFile = *read;
            SetWindowText(markupFile->Caption());
            RefreshView(markupFile.get());
        });
}

void CDemoDlg::RefreshView(const CMarkupFile* shown)
{
    COrvantoView* view = View();
    if (!view)
        return;
    if (shown) {
        view->markup = shown->markup;
        view->markupEncoding = shown->encoding;
        view->markupFormat = shown->format;
    }
    view->laidOut = 0;
    ::InvalidateRect(view->m_hWnd, nullptr, TRUE);
}

void CDemoDlg::StartResizeLayout(SIZE client)
{
    resizeLayout.Start(client);
    for (const int id : {static_cast<int>(IDC_VIEW), IDOK, IDCANCEL}) {
        if (HWND child = ::GetDlgItem(m_hWnd, id)) {
            RECT rect;
            ::GetWindowRect(child, &rect);
            ScreenToClient(&rect);
            resizeLayout.Add(id, rect, id == static_cast<int>(IDC_VIEW));
        }
    }
}

void CDemoDlg::OnSize(UINT /*type*/, int cx, int cy)
{
    if (!markupFile)
        return;
    GetTopLevelSize(m_hWnd, keptSize);
    const SIZE client{cx, cy};
    // The first size is the one the children were placed for.
    if (!resizeLayout.IsStarted()) {
        StartResizeLayout(client);
        // Then the size of the last run, which the children follow.
        SIZE saved{0, 0};
        if (ReadSavedSize(kWindowSettings, saved))
            SetTopLevelSize(m_hWnd, saved);
        return;
    }
    for (const int id : resizeLayout.Ids()) {
        const RECT rect = resizeLayout.RectFor(id, client);
        ::MoveWindow(::GetDlgItem(m_hWnd, id), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     TRUE);
    }
    RefreshView(nullptr);
}

void CDemoDlg::OnDropFiles(HDROP drop)
{
    // The first file of the drop, as a file manager gives a selection.
    CString name;
    if (DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0) > 0) {
        const UINT length = DragQueryFileA(drop, 0, nullptr, 0);
        std::unique_ptr<char[]> buffer(new char[length + 1]);
        DragQueryFileA(drop, 0, buffer.get(), length + 1);
        name = CString(buffer.get(), static_cast<int>(length));
    }
    DragFinish(drop);
    if (name.IsEmpty())
        return;
    GoTo(name);
}

// Browsing: links to local documents followed in the same window, Back and Forward through them,
// other files opened there too.

void CDemoDlg::SetUpBrowsing()
{
    COrvantoView* view = View();
    if (!view)
        return;
    view->baseUri = markupFile->CanChange() ? FileUri(static_cast<const char*>(markupFile->name)) : WorkingDirectoryUri();
    view->linkFollower = this;
    if (markupFile->CanChange())
        AddRecentFile(static_cast<const char*>(markupFile->name));
    AddHeaderCommand(m_hWnd, "go-previous-symbolic", "Back", ID_GO_BACK);
    AddHeaderCommand(m_hWnd, "go-next-symbolic", "Forward", ID_GO_FORWARD);
    AddCommandKey(m_hWnd, VK_LEFT, MOD_ALT, ID_GO_BACK);
    AddCommandKey(m_hWnd, VK_RIGHT, MOD_ALT, ID_GO_FORWARD);
    AddCommandMouseButton(m_hWnd, XBUTTON1, ID_GO_BACK);
    AddCommandMouseButton(m_hWnd, XBUTTON2, ID_GO_FORWARD);
    AddCommandKey(m_hWnd, 'O', MOD_CONTROL, ID_OPEN_FILE);
    AddCommandKey(m_hWnd, 'W', MOD_CONTROL, ID_CLOSE_WINDOW);
    find = std::make_unique<CFindInView>(m_hWnd, *view);
    AddCommandKey(m_hWnd, 'F', MOD_CONTROL, ID_FIND);
    AddCommandKey(m_hWnd, VK_F3, 0, ID_FIND_NEXT);
    AddCommandKey(m_hWnd, VK_F3, MOD_SHIFT, ID_FIND_PREVIOUS);
    for (const UINT key : {VK_OEM_PLUS, VK_ADD})
        AddCommandKey(m_hWnd, key, MOD_CONTROL, ID_ZOOM_IN);
    for (const UINT key : {VK_OEM_MINUS, VK_SUBTRACT})
        AddCommandKey(m_hWnd, key, MOD_CONTROL, ID_ZOOM_OUT);
    for (const UINT key : {UINT('0'), VK_NUMPAD0})
        AddCommandKey(m_hWnd, key, MOD_CONTROL, ID_ZOOM_RESET);
    AddHeaderTextCommand(m_hWnd, "", "Back to 100 % (Ctrl+0)", ID_ZOOM_RESET);
    UpdateHistoryButtons();
}

POINT CDemoDlg::ViewScroll() const
{
    COrvantoView* view = View();
    if (!view)
        return POINT{0, 0};
    const CPoint scroll = view->GetScrollPosition();
    return POINT{scroll.x, scroll.y};
}

void CDemoDlg::UpdateHistoryButtons()
{
    EnableHeaderCommand(m_hWnd, ID_GO_BACK, history.CanGoBack());
    EnableHeaderCommand(m_hWnd, ID_GO_FORWARD, history.CanGoForward());
}

void CDemoDlg::ShowDocument(const CString& name, POINT scroll, const std::string& anchor,
                            std::function<void()> leaving)
{
    if (!View() || !markupFile)
        return;
    // A reload of the document left behind would come after it.
    fileReading.Cancel();
    auto file = std::make_shared<CMarkupFile>(name, markupFile->encodingChoice);
    auto reason = std::make_shared<CString>();
    auto read = std::make_shared<bool>(false);
    // Read on the worker thread, as a reload is; a newer document asked for goes first.
    documentReading.Start([file, reason, read](const std::atomic<bool>& /*cancelled*/) { *read = file->Read(*reason); },
                          [this, file, reason, read, name, scroll, anchor, leaving] {
                              COrvantoView* view = View();
                              if (!view || !markupFile)
                                  return;
                              if (!*read) {
                                  AfxMessageBox("Cannot read " + name + ": " + *reason);
                                  return;
                              }
                              leaving();
                              markupFile = std::make_unique<CMarkupFile>(*file);
                              SetWindowText(markupFile->Caption());
                              fileWatch.Watch(markupFile->name, &CDemoDlg::MarkupFileChanged, this);
                              view->baseUri = FileUri(static_cast<const char*>(name));
                              view->ScrollAfterLayout(scroll, anchor);
                              RefreshView(markupFile.get());
                              AddRecentFile(static_cast<const char*>(name));
                              UpdateHistoryButtons();
                          });
}

void CDemoDlg::GoTo(const CString& name, const std::string& anchor)
{
    if (!markupFile)
        return;
    ShowDocument(name, POINT{0, 0}, anchor, [this] {
        // Standard input is read once: it cannot be shown again.
        if (markupFile->CanChange())
            history.Leave(markupFile->name, ViewScroll());
    });
}

void CDemoDlg::ShowLinkedDocument(const std::string& fileName, const std::string& fragment, bool newWindow)
{
    if (!newWindow) {
        GoTo(CString(fileName.c_str()), fragment);
        return;
    }
    if (!StartNewInstance(fileName, EncodingOption(markupFile ? markupFile->encodingChoice : EncodingChoice::Auto)))
        AfxMessageBox(CString("Cannot start a new window for ") + fileName.c_str());
}

void CDemoDlg::LeavingForAnchor(POINT scroll)
{
    if (!markupFile || !markupFile->CanChange())
        return;
    history.Leave(markupFile->name, scroll);
    UpdateHistoryButtons();
}

void CDemoDlg::GoThroughHistory(bool back)
{
    if (!markupFile || !(back ? history.CanGoBack() : history.CanGoForward()))
        return;
    // The history moves once the document is shown.
    CBrowseHistory moved = history;
    const CString left = markupFile->name;
    const POINT scroll = ViewScroll();
    const CBrowseHistory::Entry next = back ? moved.Back(left, scroll) : moved.Forward(left, scroll);
    if (next.fileName == left) {
        // A jump within the document: it is shown already.
        history = moved;
        if (COrvantoView* view = View())
            view->ScrollToPosition(next.scroll);
        UpdateHistoryButtons();
        return;
    }
    ShowDocument(next.fileName, next.scroll, {}, [this, moved] { history = moved; });
}

void CDemoDlg::OnGoBack()
{
    GoThroughHistory(true);
}

void CDemoDlg::OnGoForward()
{
    GoThroughHistory(false);
}

void CDemoDlg::OnOpenFile()
{
    CString chosen = markupFile && markupFile->CanChange() ? markupFile->name : CString();
    if (ChooseFileToOpen(m_hWnd, chosen))
        GoTo(chosen);
}

void CDemoDlg::OnCloseWindow()
{
    SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CDemoDlg::OnFind()
{
    if (find)
        find->Show();
}

void CDemoDlg::OnFindNext()
{
    if (find)
        find->FindAgain(false);
}

void CDemoDlg::OnZoomIn()
{
    if (COrvantoView* view = markupFile ? View() : nullptr; view && view->ZoomBy(1))
        ShowZoom();
}

void CDemoDlg::OnZoomOut()
{
    if (COrvantoView* view = markupFile ? View() : nullptr; view && view->ZoomBy(-1))
        ShowZoom();
}

void CDemoDlg::OnZoomReset()
{
    if (COrvantoView* view = markupFile ? View() : nullptr; view && view->SetZoom(100))
        ShowZoom();
}

void CDemoDlg::ShowZoom()
{
    COrvantoView* view = View();
    if (!view)
        return;
    const int zoom = view->Zoom();
    SetHeaderCommandText(m_hWnd, ID_ZOOM_RESET, zoom == 100 ? "" : (std::to_string(zoom) + " %").c_str());
}

void CDemoDlg::OnFindPrevious()
{
    if (find)
        find->FindAgain(true);
}

POINT CenterIcon(const RECT& client, int iconWidth, int iconHeight)
{
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    return POINT{(width - iconWidth + 1) / 2, (height - iconHeight + 1) / 2};
}
