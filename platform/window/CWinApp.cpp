#include "platform/window/CWinApp.h"

#include <cstring>

#include "platform/resources/Resources.h"
#include "platform/window/Module.h"

namespace {

CWinApp* theApp = nullptr;

// The module's original file name without its extension.
CString ModuleTitle()
{
    const char* fileName = FindVersionString("OriginalFilename");
    if (!fileName)
        return CString("Orvanto2");
    const char* dot = std::strrchr(fileName, '.');
    return dot ? CString(fileName, static_cast<int>(dot - fileName)) : CString(fileName);
}

}  // namespace

CWinApp::CWinApp(const ProgramResources* resources, LPCSTR appName)
{
    SetProgramResources(resources);
    m_pszAppName = appName ? CString(appName) : ModuleTitle();
    theApp = this;
}

CWinApp::~CWinApp()
{
    if (theApp == this)
        theApp = nullptr;
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

HICON CWinApp::LoadIcon(UINT id) const
{
    return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(static_cast<WORD>(id)));
}

CWinApp* AfxGetApp()
{
    return theApp;
}

void AfxEnableControlContainer() {}

BOOL Enable3dControls()
{
    return TRUE;
}
