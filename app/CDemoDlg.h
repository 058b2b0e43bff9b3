#pragma once

#include "platform/window/CButton.h"
#include "platform/window/CDialog.h"
#include "platform/window/Cursor.h"

// The main dialog: OK, Cancel and a view of the demonstration markup where the hidden group box
// is; its system menu offers the About box.
class CDemoDlg : public CDialog {
public:
    explicit CDemoDlg(CWnd* parent = nullptr);
    ~CDemoDlg() override;

    DECLARE_MESSAGE_MAP()

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();

public:
    CButton placeholder;
    HICON appIcon;
};
