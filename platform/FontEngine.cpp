#include "platform/FontEngine.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cctype>
#include <cstdlib>

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "platform/Cp1252.h"

struct FtLibrary {
    FtLibrary() = default;
    FtLibrary(const FtLibrary&) = delete;
    FtLibrary& operator=(const FtLibrary&) = delete;
    ~FtLibrary()
    {
        if (handle)
            FT_Done_FreeType(handle);
    }

    FT_Library handle = nullptr;
};

struct FontFile {
    FontFile() = default;
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    ~FontFile()
    {
        for (cairo_font_face_t* drawn : cairoFaces)
            if (drawn)
                cairo_font_face_destroy(drawn);
        if (face)
            FT_Done_Face(face);
    }

    // Declared first so that it goes last: the face needs its library.
    std::shared_ptr<FtLibrary> library;
    FT_Face face = nullptr;
    std::string path;
    int index = 0;
    std::string family;
    int unitsPerEm = 0;
    // Design units; descent is positive below the baseline.
    int ascent = 0;
    int descent = 0;
    int underlinePosition = 0;
    int underlineThickness = 0;
    int averageWidth = 0;
    // What the face itself is; fontconfig's answer already counts its own synthetic styles.
    bool bold = false;
    bool italic = false;
    std::array<unsigned, 256> glyphs{};
    // The em height the FreeType face is set to now.
    int sizedTo = 0;
    // Plain and emboldened, made on first drawing.
    std::array<cairo_font_face_t*, 2> cairoFaces{};
};

namespace {

using Int64 = std::int64_t;

bool EqualsIgnoreCase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y && !(x < 0x80 && y < 0x80 && std::tolower(x) == std::tolower(y)))
            return false;
    }
    return i == a.size() && !b[i];
}

// The family fontconfig is asked for, in UTF-8.
std::string FamilyFor(const std::string& face)
{
    // fontconfig would send it to a face with other metrics.
    if (EqualsIgnoreCase(face, "MS Sans Serif"))
        return "Liberation Sans";
    return Cp1252ToUtf8(face);
}

int ClampEmHeight(Int64 emHeight)
{
    return static_cast<int>(std::clamp<Int64>(emHeight, 1, FontEngine::kMaxEmHeight));
}

// The size fontconfig is told before the face is known; only bitmap faces care.
int PixelSizeFor(int height)
{
    if (height == 0)
        return FontEngine::kDefaultEmHeight;
    return ClampEmHeight(std::llabs(static_cast<Int64>(height)));
}

// 16.16 scale from design units to pixels, rounded as GDI rounds it.
Int64 EmScale(int emHeight, int unitsPerEm)
{
    return (static_cast<Int64>(emHeight) * 65536 + unitsPerEm / 2) / unitsPerEm;
}

int Scale(int value, Int64 emScale)
{
    const Int64 magnitude = (std::llabs(static_cast<Int64>(value)) * emScale + 0x8000) >> 16;
    return static_cast<int>(value < 0 ? -magnitude : magnitude);
}

int CellHeight(const FontFile& file, int emHeight)
{
    const Int64 scale = EmScale(emHeight, file.unitsPerEm);
    return Scale(file.ascent, scale) + Scale(file.descent, scale);
}

// Negative heights ask for the em, positive ones for the cell (ascent plus descent).
int EmHeightFor(const FontFile& file, int height)
{
    if (height == 0)
        return FontEngine::kDefaultEmHeight;
    if (height < 0)
        return ClampEmHeight(-static_cast<Int64>(height));
    const int cellUnits = file.ascent + file.descent;
    if (cellUnits <= 0)
        return ClampEmHeight(height);
    int emHeight = ClampEmHeight((static_cast<Int64>(file.unitsPerEm) * height + cellUnits / 2) / cellUnits);
    while (emHeight > 1 && CellHeight(file, emHeight) > height)
        --emHeight;
    return emHeight;
}

void ReadTables(FontFile& file)
{
    FT_Face face = file.face;
    file.unitsPerEm = face->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF) {
        file.ascent = os2->usWinAscent;
        file.descent = os2->usWinDescent;
        file.averageWidth = os2->xAvgCharWidth;
        file.bold = os2->usWeightClass >= 600;
    } else {
        file.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    }
    file.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    if (file.ascent + file.descent == 0) {
        const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
        if (hhea) {
            file.ascent = hhea->Ascender;
            file.descent = -hhea->Descender;
        }
    }
    // The raw table: FreeType's own underline_position is moved by half the thickness.
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
    if (post) {
        file.underlinePosition = post->underlinePosition;
        file.underlineThickness = post->underlineThickness;
    }
    file.family = face->family_name ? face->family_name : "";
}

void MapGlyphs(FontFile& file)
{
    FT_Select_Charmap(file.face, FT_ENCODING_UNICODE);
    for (int byte = 0; byte < 256; ++byte)
        file.glyphs[byte] = FT_Get_Char_Index(file.face, Cp1252ToUnicode(static_cast<unsigned char>(byte)));
}

void FillMetrics(RealizedFont& font)
{
    const FontFile& file = *font.file;
    const Int64 scale = EmScale(font.emHeight, file.unitsPerEm);
    font.metrics.tmAscent = Scale(file.ascent, scale);
    font.metrics.tmDescent = Scale(file.descent, scale);
    font.metrics.tmHeight = font.metrics.tmAscent + font.metrics.tmDescent;
    font.metrics.tmAveCharWidth = Scale(file.averageWidth, scale) + (font.syntheticBold ? 1 : 0);
    font.underlinePosition = Scale(file.underlinePosition, scale);
    font.underlineThickness = std::max(1, std::abs(Scale(file.underlineThickness, scale)));
}

// Em heights past the largest one realize the same font: they share one entry, so that text
// growing ever larger (nested size changes) does not realize a font for every height.
int FontKeyHeight(int height)
{
    if (height >= 0)
        return height;
    return -ClampEmHeight(-static_cast<Int64>(height));
}

}  // namespace

std::string RealizedFont::Family() const
{
    return file ? file->family : std::string();
}

FontEngine::FontEngine() : library_(std::make_shared<FtLibrary>())
{
    if (FT_Init_FreeType(&library_->handle) != 0)
        library_->handle = nullptr;
}

// Loading the configuration and scanning the fonts takes milliseconds that a run needing no
// font (the reader's pieces) should not pay.
FcConfig* FontEngine::Config()
{
    if (!configLoaded_) {
        config_ = FcInitLoadConfigAndFonts();
        configLoaded_ = true;
    }
    return config_;
}

FontEngine::~FontEngine()
{
    // Faces still held by callers keep the FreeType library alive on their own.
    last_.font.reset();
    fonts_.Clear();
    files_.Clear();
    if (config_)
        FcConfigDestroy(config_);
}

FontEngine::Match FontEngine::FindFace(const std::string& family, bool bold, bool italic, int pixelSize)
{
    const MatchKey key{family, bold, italic, pixelSize};
    if (Match* cached = matches_.Find(key))
        return *cached;

    Match match;
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // A pixel size: a point size would be taken at fontconfig's 75 dpi.
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelSize);
    FcConfigSubstitute(Config(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* found = FcFontMatch(Config(), pattern, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file)
            match.file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(found, FC_INDEX, 0, &match.index);
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
    return matches_.Insert(key, match);
}

std::shared_ptr<FontFile> FontEngine::OpenFile(const Match& match)
{
    if (match.file.empty() || !library_->handle)
        return nullptr;
    const FileKey key{match.file, match.index};
    if (auto* cached = files_.Find(key))
        return *cached;

    auto file = std::make_shared<FontFile>();
    file->library = library_;
    file->path = match.file;
    file->index = match.index;
    if (FT_New_Face(library_->handle, match.file.c_str(), match.index, &file->face) != 0) {
        file->face = nullptr;
        return nullptr;
    }
    // Only outlines can be sized freely and measured as GDI measures TrueType.
    if (!FT_IS_SCALABLE(file->face))
        return nullptr;
    ReadTables(*file);
    if (file->unitsPerEm <= 0)
        return nullptr;
    MapGlyphs(*file);
    return files_.Insert(key, file);
}

std::shared_ptr<RealizedFont> FontEngine::Realize(const FontSpec& spec)
{
    Current(spec);
    return last_.font;
}

RealizedFont& FontEngine::Current(const FontSpec& spec)
{
    const bool bold = spec.weight >= FW_BOLD;
    const bool italic = spec.italic != 0;
    const int height = FontKeyHeight(spec.height);
    if (last_.font && last_.height == height && last_.bold == bold && last_.italic == italic &&
        last_.face == spec.face)
        return *last_.font;
    const FontKey key{spec.face, height, bold, italic};
    auto* cached = fonts_.Find(key);
    last_.font = cached ? *cached : fonts_.Insert(key, RealizeUncached(spec));
    last_.face = spec.face;
    last_.height = height;
    last_.bold = bold;
    last_.italic = italic;
    return *last_.font;
}

std::shared_ptr<RealizedFont> FontEngine::RealizeUncached(const FontSpec& spec)
{
    const bool bold = spec.weight >= FW_BOLD;
    const bool italic = spec.italic != 0;
    const std::string family = FamilyFor(spec.face);
    const int pixelSize = PixelSizeFor(spec.height);
    Match match = FindFace(family, bold, italic, pixelSize);
    std::shared_ptr<FontFile> file = OpenFile(match);
    if (!file && !family.empty()) {
        match = FindFace(std::string(), bold, italic, pixelSize);
        file = OpenFile(match);
    }

    auto font = std::make_shared<RealizedFont>();
    if (!file) {
        font->advances.fill(0);
        return font;
    }
    font->file = file;
    font->emHeight = EmHeightFor(*file, spec.height);
    font->syntheticBold = bold && !file->bold;
    font->syntheticItalic = italic && !file->italic;
    font->glyphs = file->glyphs;
    font->advances.fill(-1);
    FillMetrics(*font);
    return font;
}

TEXTMETRICA FontEngine::Metrics(const FontSpec& spec)
{
    return Current(spec).metrics;
}

SIZE FontEngine::TextExtent(const FontSpec& spec, const char* text, int length)
{
    RealizedFont& font = Current(spec);
    Int64 width = 0;
    for (int i = 0; text && i < length && width < INT32_MAX; ++i)
        width += Advance(font, static_cast<unsigned char>(text[i]));
    return SIZE{static_cast<LONG>(std::min<Int64>(width, INT32_MAX)), font.metrics.tmHeight};
}

SIZE FontEngine::TextExtentEx(const FontSpec& spec, const char* text, int length, int maxExtent, int* fit, int* dx)
{
    RealizedFont& font = Current(spec);
    Int64 width = 0;
    int fitted = 0;
    for (int i = 0; text && i < length; ++i) {
        // Saturated as TextExtent saturates, so that every prefix measures as it would alone.
        if (width < INT32_MAX)
            width = std::min<Int64>(width + Advance(font, static_cast<unsigned char>(text[i])), INT32_MAX);
        if (dx)
            dx[i] = static_cast<int>(width);
        if (width <= maxExtent && fitted == i)
            fitted = i + 1;
    }
    if (fit)
        *fit = fitted;
    return SIZE{static_cast<LONG>(width), font.metrics.tmHeight};
}

int FontEngine::Advance(RealizedFont& font, unsigned char byte)
{
    int& advance = font.advances[byte];
    if (advance >= 0)
        return advance;
    advance = 0;
    FontFile& file = *font.file;
    if (file.sizedTo != font.emHeight) {
        if (FT_Set_Pixel_Sizes(file.face, 0, static_cast<FT_UInt>(font.emHeight)) != 0)
            return advance;
        file.sizedTo = font.emHeight;
    }
    // Bi-level hinting gives the whole-pixel advances GDI lays text out with.
    const FT_Int32 flags = FT_LOAD_DEFAULT | FT_LOAD_NO_AUTOHINT | FT_LOAD_TARGET_MONO;
    if (FT_Load_Glyph(file.face, font.glyphs[byte], flags) == 0)
        advance = static_cast<int>(std::max<FT_Pos>(0, (file.face->glyph->advance.x + 32) >> 6));
    if (font.syntheticBold)
        advance += 1;
    return advance;
}

cairo_font_face_t* FontEngine::CairoFace(const RealizedFont& font)
{
    if (!font.file)
        return nullptr;
    FontFile& file = *font.file;
    cairo_font_face_t*& drawn = file.cairoFaces[font.syntheticBold ? 1 : 0];
    if (drawn)
        return drawn;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(file.path.c_str()));
    FcPatternAddInteger(pattern, FC_INDEX, file.index);
    // Said in the pattern, not set afterwards: cairo hands out one face per file and options.
    if (font.syntheticBold)
        FcPatternAddBool(pattern, FC_EMBOLDEN, FcTrue);
    drawn = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    if (cairo_font_face_status(drawn) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(drawn);
        drawn = nullptr;
    }
    return drawn;
}
