#pragma once
// Realizes logical fonts the way GDI does for TrueType faces: fontconfig picks the face, FreeType
// gives its tables and hinted advances, and the metrics follow GDI's integer rounding, so lines
// break where they would on Windows.

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <cairo.h>

#include "platform/device/LruCache.h"
#include "platform/gdi/FontSpec.h"
#include "platform/gdi/Gdi.h"

// An opened face file, shared by every size realized from it.
struct FontFile;
struct FtLibrary;
// In UTF-8, the glyphs of the characters above ASCII measured so far.
struct CodePointGlyphs;
typedef struct _FcConfig FcConfig;
typedef struct _FcFontSet FcFontSet;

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
    // Per Windows-1252 byte: the face's glyph, and its advance in pixels (-1 until measured); in
    // UTF-8 only the ASCII ones are used.
    std::array<unsigned, 256> glyphs{};
    std::array<int, 256> advances{};
    std::shared_ptr<CodePointGlyphs> codePoints;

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

    // The font realized for spec; it stays usable for as long as the caller holds it.
    std::shared_ptr<RealizedFont> Realize(const FontSpec& spec);
    TEXTMETRICA Metrics(const FontSpec& spec);
    // cx: the sum of the advances, saturated at the largest LONG; cy: tmHeight.
    SIZE TextExtent(const FontSpec& spec, const char* text, int length);
    // TextExtent, with the extent of every prefix in dx (may be null) and in fit the number of
    // leading bytes whose extent is at most maxExtent.
    SIZE TextExtentEx(const FontSpec& spec, const char* text, int length, int maxExtent, int* fit, int* dx);
    // The advance in whole pixels of the byte's glyph.
    int Advance(RealizedFont& font, unsigned char byte);
    // The glyph of a character: the font's own when its face has it, else the one of the first
    // face fontconfig ranks for the font's family and style that has it, as Windows links fonts;
    // a character no face has is the font's missing glyph.
    CodePointGlyph GlyphOf(RealizedFont& font, char32_t code);
    // A cairo face drawing the font's glyphs, emboldened when the font is synthetically bold;
    // owned by the engine's face record, null for a font without face.
    cairo_font_face_t* CairoFace(const RealizedFont& font);

private:
    using MatchKey = std::tuple<std::string, bool, bool, int>;
    using FileKey = std::pair<std::string, int>;
    using FontKey = std::tuple<std::string, int, bool, bool>;

    struct Match {
        std::string file;
        int index = 0;
    };

    Match FindFace(const std::string& face, bool bold, bool italic, int pixelSize);
    std::shared_ptr<FontFile> OpenFile(const Match& match);
    std::shared_ptr<RealizedFont> RealizeUncached(const FontSpec& spec);
    // The font for spec, kept by the engine until another spec is asked for.
    RealizedFont& Current(const FontSpec& spec);
    int GlyphAdvance(RealizedFont& font, unsigned glyph);
    // TextExtentEx with the text read as UTF-8.
    SIZE TextExtentExUtf8(RealizedFont& font, const char* text, int length, int maxExtent, int* fit, int* dx);
    RealizedFont* FallbackFor(RealizedFont& font, char32_t code);
    // The faces fontconfig sorts for a family and style, best first.
    FcFontSet* SortedFaces(const std::string& family, bool bold, bool italic);

    std::shared_ptr<FtLibrary> library_;
    // Loaded on first use.
    FcConfig* Config();

    FcConfig* config_ = nullptr;
    bool configLoaded_ = false;
    LruCache<MatchKey, Match> matches_{64};
    LruCache<FileKey, std::shared_ptr<FontFile>> files_{16};
    LruCache<FontKey, std::shared_ptr<RealizedFont>> fonts_{256};
    std::map<std::tuple<std::string, bool, bool>, std::shared_ptr<FcFontSet>> sortedFaces_;
    // The fonts asked for lately, the oldest replaced first: measuring and drawing ask for a few
    // fonts over and over, one piece or run in one font and the next in another.
    struct Recent {
        std::string face;
        int height = 0;
        bool bold = false;
        bool italic = false;
        std::shared_ptr<RealizedFont> font;
    };
    Recent& Find(const FontSpec& spec);
    std::array<Recent, 8> recent_;
    std::size_t lastFound_ = 0;
    std::size_t nextReplaced_ = 0;
};
