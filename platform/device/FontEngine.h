#pragma once
// Realizes logical fonts the way GDI does for TrueType faces: fontconfig picks the face, FreeType
// gives its tables and hinted advances, and the metrics follow GDI's integer rounding, so lines
// break where they would on Windows.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/TextEncoding.h"
#include "platform/gdi/FontRequest.h"
#include "platform/gdi/Gdi.h"

// An opened face file, shared by every size realized from it.
struct FontFile;
// In UTF-8, the glyphs of the characters above ASCII measured so far.
struct CodePointGlyphs;
// In UTF-8, the font as HarfBuzz shapes with it, and the words it has shaped.
struct ShapingFont;
typedef struct _cairo_font_face cairo_font_face_t;

// A logical font realized at one size.
struct RealizedFont {
    // Null when no face could be found or opened: then every metric and advance is 0.
    std::shared_ptr<FontFile> file;
    int emHeight = 0;
    // False where the face's gasp table turns grid-fitting off: advances are then unhinted.
    bool gridFit = true;
    bool syntheticBold = false;
    bool syntheticItalic = false;
    TEXTMETRICA metrics{};
    // Distance of the underline band's centre above the baseline, and its height, in pixels.
    int underlinePosition = 0;
    int underlineThickness = 1;
    // The same for the line struck through the text: its top edge above the baseline, its height.
    int strikeoutPosition = 0;
    int strikeoutThickness = 1;
    // Per Windows-1252 byte: the face's glyph, and its advance in pixels (-1 until measured); in
    // UTF-8 only the ASCII ones are used.
    std::array<unsigned, 256> glyphs{};
    std::array<int, 256> advances{};
    std::shared_ptr<CodePointGlyphs> codePoints;
    std::shared_ptr<ShapingFont> shaping;

    // The face's family name as the face file states it.
    std::string Family() const;
};

// One character's glyph and advance, and the font it is drawn from: the selected one or a
// fallback at the same em height.
struct CodePointGlyph {
    RealizedFont* font = nullptr;
    unsigned glyph = 0;
    int advance = 0;
};

// A glyph of shaped text: from the font it is drawn in, the pen moving on by advance whole pixels
// after it, drawn offset from the pen by (xOffset, yOffset) pixels (y up); cluster is the byte
// of the text its cluster starts at.
struct ShapedGlyph {
    RealizedFont* font = nullptr;
    unsigned glyph = 0;
    int advance = 0;
    double xOffset = 0;
    double yOffset = 0;
    int cluster = 0;
};

class FontEngine {
public:
    // Height 0 asks for this cell height, GDI's default size.
    static constexpr int kDefaultCellHeight = 16;
    // Larger em heights are clamped to this: no screen shows more, and glyphs stay renderable.
    static constexpr int kMaxEmHeight = 2048;

    FontEngine();
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    // The font realized for spec, its face named in encoding; it stays usable for as long as the
    // caller holds it.
    std::shared_ptr<RealizedFont> Realize(const FontRequest& spec, TextEncoding encoding);
    TEXTMETRICA Metrics(const FontRequest& spec, TextEncoding encoding);
    // cx: the sum of the advances of text read in encoding, saturated at the largest LONG; cy:
    // tmHeight.
    SIZE TextExtent(const FontRequest& spec, TextEncoding encoding, const char* text, int length);
    // TextExtent, with the extent of every prefix in dx (may be null) and in fit the number of
    // leading bytes whose extent is at most maxExtent.
    SIZE TextExtentEx(const FontRequest& spec, TextEncoding encoding, const char* text, int length, int maxExtent,
                      int* fit, int* dx);
    // The advance in whole pixels of the byte's glyph.
    int Advance(RealizedFont& font, unsigned char byte);
    // The glyph of a character: the font's own when its face has it, else the one of the first
    // face fontconfig ranks for the font's family and style that has it, as Windows links fonts;
    // a character no face has is the font's missing glyph.
    CodePointGlyph GlyphOf(RealizedFont& font, char32_t code);
    // UTF-8 text shaped by HarfBuzz, word by word (words end at spaces, which keep their byte
    // advance), in the order it is shown: right to left asks for the words from the right and each
    // shaped right to left. Clusters the font's face lacks are shaped in a fallback face. The
    // glyphs replace those in out; their advances add up to what TextExtent measures.
    void ShapeUtf8(RealizedFont& font, const char* text, int length, bool rightToLeft,
                   std::vector<ShapedGlyph>& out);
    // A cairo face drawing the font's glyphs, emboldened when the font is synthetically bold;
    // owned by the engine's face record, null for a font without face.
    cairo_font_face_t* CairoFace(const RealizedFont& font);
    // Why the first font without a face had none (no face at all, or a face file that could not
    // be opened, as when the process is out of descriptors); empty while every font had one. A
    // run that realized such a font cannot measure or draw anything right.
    const std::string& Failure() const;

private:
    // fontconfig, FreeType and the caches.
    class Impl;
    std::unique_ptr<Impl> impl_;
};
