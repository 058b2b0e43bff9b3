#pragma once
// The GDI functions and values the program uses: logical fonts and device contexts.

#include "platform/base/TextEncoding.h"
#include "platform/base/Win32Types.h"
#include "platform/gdi/GdiTypes.h"

constexpr int LOGPIXELSY = 90;

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;

constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_RTLREADING = 0x20000;

// A logical font: nothing is matched until a device measures or draws with it.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR face);
// Fails, deleting nothing, for a font that is selected into a device context.
BOOL DeleteObject(HGDIOBJ object);

// Returns the font selected before, or null (leaving the device unchanged) for a null font.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
int GetDeviceCaps(HDC dc, int index);
// 0 x 0 for no characters, as GDI gives it.
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, LPSIZE size);
// One pass over text: size as GetTextExtentPoint32A gives it; fit (may be null) the number of
// leading characters whose extent is at most maxExtent; dx (may be null, else length entries)
// the extent of every prefix, dx[i] for the first i + 1 characters.
BOOL GetTextExtentExPointA(HDC dc, LPCSTR text, int length, int maxExtent, LPINT fit, LPINT dx, LPSIZE size);
BOOL GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics);
int SetBkMode(HDC dc, int mode);
COLORREF SetTextColor(HDC dc, COLORREF color);
// How the bytes of the text measured and drawn, and of font face names, are read: the encoding of
// the document being laid out or painted. A new device context reads Windows-1252. Returns the
// encoding before.
TextEncoding SetTextEncoding(HDC dc, TextEncoding encoding);
TextEncoding GetTextEncoding(HDC dc);
// Draws one line from the rectangle's top-left corner, clipped to it, right to left with
// DT_RTLREADING; returns the text height.
int DrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format);
// The smallest rectangle around what drawing can reach now, in logical coordinates; ERROR, with
// rect untouched, when the device sets no bound.
int GetClipBox(HDC dc, LPRECT rect);
BOOL DeleteDC(HDC dc);
