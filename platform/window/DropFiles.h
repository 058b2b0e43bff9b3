#pragma once
// Files dropped onto a window from a file manager. A window that accepts them gets WM_DROPFILES
// with the drop as wParam; drops onto its children reach it too.

#include "platform/base/Win32Types.h"

struct HDROP__;
typedef HDROP__* HDROP;

// Turns drops on; the program never turns them off again.
void DragAcceptFiles(HWND hWnd, BOOL accept);
// With index 0xFFFFFFFF the number of files; else copies the file's name into buffer (size bytes,
// cut short to fit) and returns its length, or the length alone for a null buffer.
UINT DragQueryFileA(HDROP drop, UINT index, LPSTR buffer, UINT size);
// Frees the drop.
void DragFinish(HDROP drop);
