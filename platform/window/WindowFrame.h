#pragma once
// Captions, moving children and resizable top-level windows.

#include "platform/base/Win32Types.h"

// A top-level window's caption.
BOOL SetWindowTextA(HWND hWnd, LPCSTR text);
// A child's rectangle in its parent's client coordinates.
BOOL MoveWindow(HWND hWnd, int x, int y, int width, int height, BOOL repaint);
constexpr int GWL_STYLE = -16;
// Only GWL_STYLE. A top-level window given WS_THICKFRAME can be resized, not below the client
// size it has then, and gets WM_SIZE with each new client size. Returns the previous style.
LONG SetWindowLongA(HWND hWnd, int index, LONG value);
// A bar of height pixels shown beside the client of a resizable window: the client gives it what
// room it has above its smallest size and gets WM_SIZE with its new size; GTK grows the window by
// the rest.
void MakeRoomForBar(HWND hWnd, LONG height);
// The bar gone again: the window shrinks back by what it grew for the bar, or else the client
// takes the bar's room.
void ReturnRoomOfBar(HWND hWnd, LONG height, LONG windowGrew);
