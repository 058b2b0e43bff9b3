#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/base/Rect.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiObserver.h"

namespace {

// GDI keeps at most 31 bytes of a face name.
constexpr size_t kFaceNameLimit = 31;

GdiObserver* observer = nullptr;

// Shared by the device contexts of every thread, so nothing writes it: its selections are not
// counted (it is never deleted).
HFONT__& Stock()
{
    static HFONT__ font;
    return font;
}

bool IsStock(HFONT font)
{
    return font == &Stock();
}

void CountSelection(HFONT font, int change)
{
    if (!IsStock(font))
        font->selections += change;
}

}  // namespace

HFONT StockFont()
{
    return &Stock();
}

GdiObserver* SetGdiObserver(GdiObserver* newObserver)
{
    std::swap(observer, newObserver);
    return newObserver;
}

HFONT CreateFontA(int height, int /*width*/, int /*escapement*/, int /*orientation*/, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD /*outPrecision*/,
                  DWORD /*clipPrecision*/, DWORD /*quality*/, DWORD /*pitchAndFamily*/, LPCSTR face)
{
    auto* font = new HFONT__;
    font->spec.height = height;
    font->spec.weight = weight;
    font->spec.italic = static_cast<BYTE>(italic);
    font->spec.underline = static_cast<BYTE>(underline);
    font->spec.strikeOut = static_cast<BYTE>(strikeOut);
    font->spec.charSet = static_cast<BYTE>(charSet);
    if (face)
        font->spec.face.assign(face, std::min(std::strlen(face), kFaceNameLimit));
    if (observer)
        observer->FontCreated(font);
    return font;
}

BOOL DeleteObject(HGDIOBJ object)
{
    auto* font = static_cast<HFONT>(object);
    if (!font || IsStock(font))
        return FALSE;
    const bool selected = font->selections > 0;
    if (observer)
        observer->FontDeleted(font, selected);
    if (selected)
        return FALSE;
    delete font;
    return TRUE;
}

HDC CreateDeviceContext(DeviceBackend& backend)
{
    auto* dc = new HDC__;
    dc->backend = &backend;
    dc->font = StockFont();
    CountSelection(dc->font, 1);
    return dc;
}

BOOL DeleteDC(HDC dc)
{
    if (!dc)
        return FALSE;
    CountSelection(dc->font, -1);
    delete dc;
    return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    auto* font = static_cast<HFONT>(object);
    if (!dc || !font)
        return nullptr;
    HFONT previous = dc->font;
    CountSelection(previous, -1);
    CountSelection(font, 1);
    dc->font = font;
    dc->backend->FontSelected(font);
    return previous;
}

int GetDeviceCaps(HDC dc, int index)
{
    if (!dc || index != LOGPIXELSY)
        return 0;
    return dc->logPixelsY > 0 ? dc->logPixelsY : dc->backend->LogPixelsY();
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, LPSIZE size)
{
    if (!dc || !size || length < 0 || (!text && length > 0))
        return FALSE;
    // No characters have no extent, not even a line's height.
    *size = length == 0 ? SIZE{0, 0} : dc->backend->TextExtent(dc->font->spec, dc->textEncoding, text, length);
    return TRUE;
}

BOOL GetTextExtentExPointA(HDC dc, LPCSTR text, int length, int maxExtent, LPINT fit, LPINT dx, LPSIZE size)
{
    if (!dc || !size || length < 0 || (!text && length > 0))
        return FALSE;
    int fitted = 0;
    *size = dc->backend->TextExtentEx(dc->font->spec, dc->textEncoding, text, length, maxExtent, &fitted, dx);
    if (fit)
        *fit = fitted;
    return TRUE;
}

BOOL GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics)
{
    if (!dc || !metrics)
        return FALSE;
    *metrics = dc->backend->Metrics(dc->font->spec, dc->textEncoding);
    return TRUE;
}

int SetBkMode(HDC dc, int mode)
{
    if (!dc)
        return 0;
    const int previous = dc->bkMode;
    dc->bkMode = mode;
    dc->backend->BkModeSet(mode);
    return previous;
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    if (!dc)
        return 0xFFFFFFFF;
    const COLORREF previous = dc->textColor;
    dc->textColor = color;
    dc->backend->TextColorSet(color);
    return previous;
}

TextEncoding SetTextEncoding(HDC dc, TextEncoding encoding)
{
    if (!dc)
        return TextEncoding::Windows1252;
    const TextEncoding previous = dc->textEncoding;
    dc->textEncoding = encoding;
    return previous;
}

TextEncoding GetTextEncoding(HDC dc)
{
    return dc ? dc->textEncoding : TextEncoding::Windows1252;
}

int DrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format)
{
    if (!dc || !rect || !text)
        return 0;
    if (length < 0)
        length = static_cast<int>(std::strlen(text));
    RECT clip = *rect;
    OffsetRect(&clip, dc->origin.x, dc->origin.y);
    dc->backend->DrawText(dc->font->spec, dc->textEncoding, dc->textColor, text, length, POINT{clip.left, clip.top}, clip,
                          (format & DT_RTLREADING) != 0);
    return dc->backend->Metrics(dc->font->spec, dc->textEncoding).tmHeight;
}

int GetClipBox(HDC dc, LPRECT rect)
{
    RECT box;
    if (!dc || !rect || !dc->backend->ClipBox(box))
        return ERROR;
    // Device to logical coordinates, saturated: the box must still hold what it held.
    const auto toLogical = [](LONG device, LONG origin) {
        const std::int64_t value = static_cast<std::int64_t>(device) - origin;
        return static_cast<LONG>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    };
    rect->left = toLogical(box.left, dc->origin.x);
    rect->top = toLogical(box.top, dc->origin.y);
    rect->right = toLogical(box.right, dc->origin.x);
    rect->bottom = toLogical(box.bottom, dc->origin.y);
    return rect->left < rect->right && rect->top < rect->bottom ? SIMPLEREGION : NULLREGION;
}
