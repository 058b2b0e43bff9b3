#pragma once

#include "platform/CButton.h"
#include "platform/CDialog.h"
#include "platform/Cursor.h"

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
