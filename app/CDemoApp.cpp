#include "app/CDemoApp.h"

#include <cstdio>

#include "app/CDemoDlg.h"
#include "app/CommandLineOptions.h"
#include "demo/DemoResources.h"
#include "demo/MainView.h"
#include "platform/base/CommandLineArguments.h"
#include "platform/device/FontEngine.h"
#include "platform/window/WindowFonts.h"

namespace {

constexpr int kCannotRead = 1;
constexpr int kUsageError = 2;

}  // namespace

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

BOOL CDemoApp::InitApplication()
{
    CCommandLineOptions options;
    CString error;
    if (!ParseCommandLineOptions(GetCommandLineArguments(), options, error)) {
        std::fprintf(stderr, "%s\n%s\n", static_cast<const char*>(error), kCommandLineUsage);
        exitCode_ = kUsageError;
        return FALSE;
    }
    if (options.showHelp) {
        std::fputs(CommandLineHelp(), stdout);
        return FALSE;
    }
    if (options.showVersion) {
        std::printf("%s\n", static_cast<const char*>(VersionText()));
        return FALSE;
    }
    // The dialog is sized by its font: without a face it would collapse, and the view show nothing.
    MainViewClientSize(WindowFonts());
    if (!WindowFonts().Failure().empty()) {
        std::fprintf(stderr, "orvanto2: %s\n", WindowFonts().Failure().c_str());
        exitCode_ = kCannotRead;
        return FALSE;
    }
    if (!options.hasFile)
        return TRUE;
    auto file = std::make_unique<CMarkupFile>(options.fileName, options.encoding, options.format);
    CString reason;
    if (!file->Read(reason)) {
        std::fprintf(stderr, "orvanto2: cannot read %s: %s\n", static_cast<const char*>(options.fileName),
                     static_cast<const char*>(reason));
        exitCode_ = kCannotRead;
        return FALSE;
    }
    markupFile_ = std::move(file);
    return TRUE;
}

int CDemoApp::ExitInstance()
{
    return exitCode_;
}
