#pragma once
// The Win32 window functions the program uses.

#include "platform/base/Win32Types.h"
#include "platform/resources/WindowStyles.h"
#include "platform/window/Messages.h"

typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

LRESULT SendMessageA(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The handling a message gets when no message map handles it.
LRESULT DefWindowProcA(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Queues a repaint of rect (client coordinates; null for all of it). The background is always
// erased before painting, whatever erase says.
BOOL InvalidateRect(HWND hWnd, const RECT* rect, BOOL erase);
// Starts timer id of the window, replacing a running one of the same id; each period the window
// gets WM_TIMER with the id. Returns the id, or 0 for a window without a window.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR id, UINT milliseconds, TIMERPROC proc);

BOOL GetClientRect(HWND hWnd, LPRECT rect);
// Screen coordinates.
BOOL GetWindowRect(HWND hWnd, LPRECT rect);
BOOL ScreenToClient(HWND hWnd, POINT* point);
// Returns the previous parent, or null on failure.
HWND SetParent(HWND child, HWND parent);
// Null for a top-level window.
HWND GetParent(HWND hWnd);
BOOL IsIconic(HWND hWnd);
HWND GetDlgItem(HWND dialog, int id);
// Destroys the window and its children, children first; each CWnd gets PostNcDestroy.
BOOL DestroyWindow(HWND hWnd);
