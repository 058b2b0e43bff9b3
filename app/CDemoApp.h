#pragma once

#include <memory>

#include "app/MarkupFile.h"
#include "platform/window/CWinApp.h"
#include "platform/window/MessageMap.h"

// Runs the main dialog and ends when it closes. The command line may name a file for the dialog
// to show instead of the demonstration.
class CDemoApp : public CWinApp {
public:
    CDemoApp();
    ~CDemoApp() override;

    DECLARE_MESSAGE_MAP()

public:
    // Always FALSE: the program ends without a message loop of its own.
    BOOL InitInstance() override;

    // Reads the command line and the file it names; FALSE when the program ends there, after
    // help, the version or an error.
    BOOL InitApplication() override;
    // 0, 1 when the file could not be read, 2 for a usage error.
    int ExitInstance() override;

private:
    std::unique_ptr<CMarkupFile> markupFile_;
    int exitCode_ = 0;
};
