#pragma once
// The keyboard and the focus: the messages a window with the focus gets, its virtual-key codes,
// and the dialog codes by which a control claims keys that the dialog would otherwise take.

#include "platform/base/Win32Types.h"
#include "platform/window/MessageMap.h"
#include "platform/window/Messages.h"

constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
// Asked of the control with the focus before a dialog key reaches it; lParam is the key's MSG.
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYDOWN = 0x0100;

constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_F3 = 0x72;
// The main keyboard's = + key and - key, and the keypad's + and -.
constexpr UINT VK_OEM_PLUS = 0xBB;
constexpr UINT VK_OEM_MINUS = 0xBD;
constexpr UINT VK_ADD = 0x6B;
constexpr UINT VK_SUBTRACT = 0x6D;
constexpr UINT VK_NUMPAD0 = 0x60;
constexpr UINT VK_F7 = 0x76;

// WM_GETDLGCODE results: the control wants the arrow keys, Tab, or the key of the message.
constexpr UINT DLGC_WANTARROWS = 0x0001;
constexpr UINT DLGC_WANTTAB = 0x0002;
constexpr UINT DLGC_WANTMESSAGE = 0x0004;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Gives the keyboard focus to a window that takes it (a tab stop); returns the window that had
// it, null for none or when the window takes no focus.
HWND SetFocus(HWND hWnd);

// Negative while the key is down; only Shift and Control are known. Letter keys are 'A' to 'Z',
// delivered with Control held.
short GetKeyState(int virtualKey);

class CWnd;

// OnSetFocus(CWnd* lost): the window of the dialog that had the focus, null when the focus comes
// back with the dialog. OnKillFocus(CWnd* gaining): null.
#define ON_WM_SETFOCUS() \
    {WM_SETFOCUS, 0, ORVANTO_HANDLER(ORVANTO_THIS->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return 0;)},
#define ON_WM_KILLFOCUS() \
    {WM_KILLFOCUS, 0, ORVANTO_HANDLER(ORVANTO_THIS->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return 0;)},
// OnGetDlgCode(const MSG* key): the key about to be delivered, null when none.
#define ON_WM_GETDLGCODE() \
    {WM_GETDLGCODE, 0, ORVANTO_HANDLER(return ORVANTO_THIS->OnGetDlgCode(reinterpret_cast<const MSG*>(lParam));)},
// OnKeyDown(UINT virtualKey, UINT repeatCount, UINT flags)
#define ON_WM_KEYDOWN()                                                                                  \
    {WM_KEYDOWN, 0,                                                                                      \
     ORVANTO_HANDLER(ORVANTO_THIS->OnKeyDown(static_cast<UINT>(wParam),                                  \
                                             LOWORD(static_cast<std::uintptr_t>(lParam)),                \
                                             HIWORD(static_cast<std::uintptr_t>(lParam))); return 0;)},
