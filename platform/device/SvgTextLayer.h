#pragma once
// The text of an SVG page, whose glyphs are drawn as outlines, kept as invisible SVG text over
// them: each run a <text> element where its glyphs stand, so that the page's text can be searched,
// selected, copied and read aloud.

#include <string>

#include "platform/device/FontEngine.h"
#include "platform/gdi/DeviceBackend.h"

class SvgTextLayer : public DeviceBackend {
public:
    // Measures and draws through drawing; drawing and fonts must outlive the layer. scale turns
    // device pixels into the page's units.
    SvgTextLayer(DeviceBackend& drawing, FontEngine& fonts, double scale);

    int LogPixelsY() const override;
    TEXTMETRICA Metrics(const FontRequest& font, TextEncoding encoding) override;
    SIZE TextExtent(const FontRequest& font, TextEncoding encoding, const char* text, int length) override;
    SIZE TextExtentEx(const FontRequest& font, TextEncoding encoding, const char* text, int length, int maxExtent, int* fit,
                      int* dx) override;
    // Draws the run, and keeps its text when any of it shows on the page.
    void DrawText(const FontRequest& font, TextEncoding encoding, COLORREF color, const char* text, int length, POINT topLeft,
                  const RECT& clip, bool rightToLeft) override;
    void FillRect(const RECT& rect, COLORREF color) override;
    bool ClipBox(RECT& box) const override;
    void FontSelected(HFONT font) override;
    void TextColorSet(COLORREF color) override;
    void BkModeSet(int mode) override;

    // The text kept so far as an SVG group of transparent <text> elements in drawing order,
    // empty when no text showed.
    std::string Group() const;

private:
    DeviceBackend& drawing_;
    FontEngine& fonts_;
    double scale_;
    std::string elements_;
};
