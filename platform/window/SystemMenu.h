#pragma once
// A window's system menu. GTK gives a program no access to the window manager's menu, so the
// layer shows it as the menu of a button at the start of the window's header bar, and on F10 and
// Alt+Space. Its own item is Close; items appended by the program follow.

#include <string>

#include "platform/base/Win32Types.h"
#include "platform/window/Cursor.h"
#include "platform/window/Messages.h"

struct HMENU__;
typedef HMENU__* HMENU;

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_SEPARATOR = 0x0800;

// revert is not supported: the menu is returned as it is.
HMENU GetSystemMenu(HWND hWnd, BOOL revert);
// Choosing a string item sends WM_SYSCOMMAND with its id to the menu's window; '&' marks the
// mnemonic ("&&" is a plain '&').
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text);

// Inside the layer: the menu of a new top-level window, its button shown in headerBar. It shows
// the window's icon and goes with the window's widgets.
void CreateSystemMenu(HWND hWnd, void* headerBar);
void PopUpSystemMenu(HWND hWnd);
// Whether a key (GDK key value, modifier mask) opens the menu: F10, the desktop's convention, or
// Alt+Space where the window manager leaves it free.
bool IsSystemMenuKey(unsigned keyval, unsigned modifiers);
void SetSystemMenuIcon(HWND hWnd, HICON icon);
// The GTK mnemonic form of a menu text.
std::string MnemonicOf(LPCSTR text);
