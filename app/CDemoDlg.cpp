#include "app/CDemoDlg.h"

#include "app/CAboutDlg.h"
#include "app/CenterIcon.h"
#include "demo/MainView.h"
#include "demo/Resource.h"
#include "platform/window/CDataExchange.h"
#include "platform/window/CMenu.h"
#include "platform/window/CPaintDC.h"
#include "platform/window/CWinApp.h"
#include "platform/window/Module.h"
#include "view/COrvantoView.h"

namespace {

// Room for the longest string of the string table.
constexpr int kMenuTextSize = 256;

}  // namespace

BEGIN_MESSAGE_MAP(CDemoDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_SIZE()
ON_WM_DROPFILES()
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

HCURSOR CDemoDlg::OnQueryDragIcon()
{
    return appIcon;
}
