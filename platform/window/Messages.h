#pragma once
// Window messages and the values they carry.

#include <cstdint>

#include "platform/base/Win32Types.h"
#include "platform/resources/Resources.h"

typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef std::uintptr_t UINT_PTR;

constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_ICONERASEBKGND = 0x0027;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_DROPFILES = 0x0233;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
// The second press of a double click, to windows whose class takes double clicks.
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
// A wheel notch with Control held over a scroll view, which scrolls for the notches no handler
// takes: the low word MK_CONTROL, the high word the notch's delta (WHEEL_DELTA a notch, up positive).
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr short WHEEL_DELTA = 120;
// Sent by a view's owner once the view's window exists.
constexpr UINT WM_INITIALUPDATE = 0x0364;

// Hit-test code of WM_SETCURSOR: the pointer is over the client area.
constexpr UINT HTCLIENT = 1;
// Mouse key state of the button messages.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;
// WM_SETICON
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;
// WM_SIZE
constexpr UINT SIZE_RESTORED = 0;
// WM_SYSCOMMAND
constexpr UINT SC_CLOSE = 0xF060;
// The command that asks for the application's help.
constexpr UINT ID_HELP = 0xE146;

constexpr WORD LOWORD(std::uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(WORD low, WORD high)
{
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr WPARAM MAKEWPARAM(WORD low, WORD high)
{
    return static_cast<WPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
