#pragma once
// MFC's button control; the program only binds one to a dialog control.

#include "platform/window/CWnd.h"

class CButton : public CWnd {};
