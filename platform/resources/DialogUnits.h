#pragma once
// Dialog units to pixels, with the base units of a template's font. Needs no display: the font
// is measured by the font engine on a 96-dpi device, so every machine gets the same pixels.

#include "platform/base/Win32Types.h"
#include "platform/gdi/FontRequest.h"
#include "platform/resources/Resources.h"

class FontEngine;

struct DialogBaseUnits {
    // Average character width and character height of the dialog's font, in pixels.
    int cx;
    int cy;
};

// Rounds a * b / c to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

// The template's font as a 96-dpi device asks for it.
FontRequest DialogFontRequest(const DialogTemplate& dialog);
DialogBaseUnits DialogFontBaseUnits(FontEngine& fonts, const DialogTemplate& dialog);
// x pixels = x units * cx / 4, y pixels = y units * cy / 8, rounded; for positions and sizes.
POINT DialogUnitsToPixels(int x, int y, DialogBaseUnits base);
// A control's rectangle in its dialog's client pixels: position and size converted apart, as
// the dialog manager places controls.
RECT DialogItemRect(const DialogItemTemplate& item, DialogBaseUnits base);
// The client size of a window of style childStyle created in the rectangle of control
// controlId of dialog template dialogId; (0, 0) when either is missing.
SIZE DialogChildClientSize(FontEngine& fonts, UINT dialogId, int controlId, DWORD childStyle);
