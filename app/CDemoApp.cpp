#include "app/CDemoApp.h"

#include "app/CDemoDlg.h"
#include "demo/DemoResources.h"

BEGIN_MESSAGE_MAP(CDemoApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CDemoApp::CDemoApp() : CWinApp(&DemoResources()) {}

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
