#pragma once
// MFC's button control; the program only binds one to a dialog control.

#include "platform/CWnd.h"

class CButton : public CWnd {};
