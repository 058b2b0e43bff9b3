#include "app/CDemoApp.h"

#include "app/CDemoDlg.h"

BEGIN_MESSAGE_MAP(CDemoApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CDemoApp::CDemoApp() = default;

CDemoApp::~CDemoApp() = default;

BOOL CDemoApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControls();
    CDemoDlg dialog;
    dialog.markupFile = std::move(markupFile_);
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
