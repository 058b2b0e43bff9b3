#include "app/CDemoDlg.h"

#include "app/CAboutDlg.h"
#include "demo/MainView.h"
#include "demo/Resource.h"
#include "platform/window/CDataExchange.h"
#include "platform/window/CMenu.h"
#include "platform/window/CPaintDC.h"
#include "platform/window/CWinApp.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Module.h"
#include "platform/window/WindowFrame.h"
#include "platform/window/PrintOperation.h"
#include "view/COrvantoView.h"
#include "view/DocumentPrint.h"

namespace {

// Room for the longest string of the string table.
constexpr int kMenuTextSize = 256;
// The system menu's Print item, for a file.
constexpr unsigned IDM_PRINT = 0x0020;

}  // namespace

BEGIN_MESSAGE_MAP(CDemoDlg, CDialog)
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

CDemoDlg::~CDemoDlg() = default;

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
    // The demonstration is the view as it always was; a file's text may be selected and copied.
    view->selectable = markupFile ? 1 : 0;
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
    const CString shown = markupFile->markup;
    CString reason;
    if (!markupFile->Read(reason) || markupFile->markup == shown)
        return;
    RefreshView(markupFile.get());
}

void CDemoDlg::RefreshView(const CMarkupFile* shown)
{
    COrvantoView* view = View();
    if (!view)
        return;
    if (shown) {
        view->markup = shown->markup;
        view->markupEncoding = shown->encoding;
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
    const SIZE client{cx, cy};
    // The first size is the one the children were placed for.
    if (!resizeLayout.IsStarted()) {
        StartResizeLayout(client);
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
    auto dropped = std::make_unique<CMarkupFile>(name, markupFile ? markupFile->encodingChoice : EncodingChoice::Auto);
    CString reason;
    if (!dropped->Read(reason)) {
        AfxMessageBox("Cannot read " + name + ": " + reason);
        return;
    }
    markupFile = std::move(dropped);
    SetWindowText(markupFile->Caption());
    fileWatch.Watch(markupFile->name, &CDemoDlg::MarkupFileChanged, this);
    RefreshView(markupFile.get());
}

POINT CenterIcon(const RECT& client, int iconWidth, int iconHeight)
{
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    return POINT{(width - iconWidth + 1) / 2, (height - iconHeight + 1) / 2};
}
