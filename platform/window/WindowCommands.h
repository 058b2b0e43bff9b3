#pragma once
// Commands of a top-level window given by shortcut keys, by the mouse's side buttons and by
// buttons in its header bar: each sends the window WM_COMMAND with the command's id.

#include "platform/base/Win32Types.h"

// Modifiers of a command key.
constexpr UINT MOD_ALT = 0x0001;
constexpr UINT MOD_CONTROL = 0x0002;
constexpr UINT MOD_SHIFT = 0x0004;
// The mouse's side buttons: back and forward.
constexpr UINT XBUTTON1 = 0x0001;
constexpr UINT XBUTTON2 = 0x0002;

// virtualKey: VK_LEFT, VK_RIGHT, VK_F3, VK_OEM_PLUS, VK_OEM_MINUS, VK_ADD, VK_SUBTRACT, VK_NUMPAD0, a
// digit '0' to '9' or a letter 'A' to 'Z'; the key with exactly these modifiers (VK_OEM_PLUS and
// VK_OEM_MINUS also with Shift added, for what the key gives with Shift).
BOOL AddCommandKey(HWND window, UINT virtualKey, UINT modifiers, UINT command);
// A press of the side button anywhere in the window that no control took.
BOOL AddCommandMouseButton(HWND window, UINT xButton, UINT command);
// A button showing the named (symbolic) icon at the start of the header bar, after those added
// before it; tip is its tooltip and accessible name.
BOOL AddHeaderCommand(HWND window, const char* iconName, const char* tip, UINT command);
// A button with a text at the end of the header bar, hidden until it is given a text.
BOOL AddHeaderTextCommand(HWND window, const char* text, const char* tip, UINT command);
// Shows the text on the command's button; an empty text hides the button.
BOOL SetHeaderCommandText(HWND window, UINT command, const char* text);
// A disabled header button is shown insensitive and sends nothing.
BOOL EnableHeaderCommand(HWND window, UINT command, BOOL enable);
