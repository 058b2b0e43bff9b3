#pragma once
// MFC's dialog data exchange: only binding controls to members.

#include "platform/base/Win32Types.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};

// Makes control the CWnd of the dialog's control id, once; a missing control is left unbound.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
