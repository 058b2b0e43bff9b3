#pragma once
// MFC's application object. The layer's main() runs the one CWinApp's InitApplication before the
// toolkit starts, then its InitInstance, and ends the program with its ExitInstance's status.

#include "platform/base/CString.h"
#include "platform/window/CCmdTarget.h"
#include "platform/window/Cursor.h"

class CWnd;
struct ProgramResources;

class CWinApp : public CCmdTarget {
public:
    // Hands the program's resources (null: none) to the layer before anything is read from them,
    // the title first: without a name the application's title is its module's name.
    explicit CWinApp(const ProgramResources* resources, LPCSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Runs before the toolkit starts, without a display; FALSE ends the program at once.
    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    // The program's exit status.
    virtual int ExitInstance();
    // Icon group id of the program's resources.
    HICON LoadIcon(UINT id) const;
    // There is no help file: says so in a message box.
    void OnHelp();

    // The title of the application's message boxes.
    CString m_pszAppName;
    CWnd* m_pMainWnd = nullptr;
};

// The one application object, or null.
CWinApp* AfxGetApp();

// Hosting of OLE controls; the program holds none, and the layer nothing to enable.
void AfxEnableControlContainer();
// GTK's controls always have a three-dimensional look; nothing to enable.
BOOL Enable3dControls();
