#pragma once

#include "platform/window/CDialog.h"

// The About box: the icon, the program's name and version, and OK.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;

    DECLARE_MESSAGE_MAP()

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
