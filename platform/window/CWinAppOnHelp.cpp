#include "platform/window/CWinApp.h"
#include "platform/window/MessageBox.h"

void CWinApp::OnHelp()
{
    AfxMessageBox("No help is available for this program.", MB_OK, 0);
}
