#pragma once
// What a device context needs of the surface behind it: measuring, drawing and filling in device
// pixels. Coordinates reach the backend with the context's origin already applied; text and face
// names come with the encoding of the document they belong to.

#include "platform/base/TextEncoding.h"
#include "platform/base/Win32Types.h"
#include "platform/gdi/FontRequest.h"
#include "platform/gdi/GdiTypes.h"

class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;

    virtual int LogPixelsY() const = 0;
    virtual TEXTMETRICA Metrics(const FontRequest& font, TextEncoding encoding) = 0;
    // cx: the sum of the advances; cy: the font's tmHeight.
    virtual SIZE TextExtent(const FontRequest& font, TextEncoding encoding, const char* text, int length) = 0;
    // TextExtent of the whole text, and from the same pass: dx[i] (dx may be null) what
    // TextExtent gives for the first i + 1 bytes, and *fit how many leading bytes have an extent
    // of at most maxExtent (none when maxExtent is negative). In UTF-8 a byte inside a character
    // has the extent before that character, and fit counts whole characters.
    virtual SIZE TextExtentEx(const FontRequest& font, TextEncoding encoding, const char* text, int length,
                              int maxExtent, int* fit, int* dx) = 0;
    // Draws one line with its baseline at topLeft.y plus the font's ascent, clipped to clip; in
    // UTF-8 right to left when rightToLeft says so, its words from the right.
    virtual void DrawText(const FontRequest& font, TextEncoding encoding, COLORREF color, const char* text,
                          int length, POINT topLeft, const RECT& clip, bool rightToLeft) = 0;
    virtual void FillRect(const RECT& rect, COLORREF color) = 0;
    // The bounding box of what drawing can reach now, in device pixels; false when nothing
    // bounds it.
    virtual bool ClipBox(RECT& /*box*/) const { return false; }

    // The device context reports its state changes, for backends that record the protocol.
    virtual void FontSelected(HFONT /*font*/) {}
    virtual void TextColorSet(COLORREF /*color*/) {}
    virtual void BkModeSet(int /*mode*/) {}
};

// A device context that measures and draws through backend, which must outlive it.
HDC CreateDeviceContext(DeviceBackend& backend);
