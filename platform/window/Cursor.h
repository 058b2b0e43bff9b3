#pragma once
// Cursors and icons: one handle type for both, as on Windows.

#include "platform/base/Win32Types.h"
#include "platform/window/Module.h"

struct HICON__;
typedef HICON__* HICON;
typedef HICON HCURSOR;
typedef struct HDC__* HDC;

constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;

// Shows cursor over the window under the pointer; returns the cursor shown before. The cursor
// stays until the next SetCursor, also over other windows whose cursor the program sets.
HCURSOR SetCursor(HCURSOR cursor);
// The pointer in screen pixels.
BOOL GetCursorPos(POINT* point);
// Cursor resource id of module; null when the module has none by that id.
HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name);
// A private copy, valid after the module it came from has been released.
HICON CopyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);

// Icon group id of the program's resources; loading it again gives the same handle.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
int GetSystemMetrics(int index);
