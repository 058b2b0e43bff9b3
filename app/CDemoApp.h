#pragma once

#include "platform/window/CWinApp.h"
#include "platform/window/MessageMap.h"

// Runs the main dialog and ends when it closes.
class CDemoApp : public CWinApp {
public:
    CDemoApp();
    ~CDemoApp() override;

    DECLARE_MESSAGE_MAP()

public:
    // Always FALSE: the program ends without a message loop of its own.
    BOOL InitInstance() override;
};
