#pragma once
// MFC's dialog: a modal window built from a dialog template of the program's resources.

#include "platform/window/CWnd.h"
#include "platform/window/MessageMap.h"

typedef std::intptr_t INT_PTR;

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // Shows the dialog and runs it until EndDialog; returns the value given to EndDialog, or -1
    // when the template is missing or there is no display.
    virtual INT_PTR DoModal();
    // Binds the controls; TRUE lets the layer give the first control the focus.
    virtual BOOL OnInitDialog();
    void EndDialog(int result);

protected:
    virtual void OnOK();
    virtual void OnCancel();

    DECLARE_MESSAGE_MAP()

private:
    UINT templateId_;
    CWnd* parent_;
    int result_ = -1;
    bool ended_ = false;
    struct _GMainLoop* loop_ = nullptr;
};
