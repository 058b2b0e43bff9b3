#include "platform/device/FontEngine.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <climits>
#include <cstdint>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "platform/base/TextEncoding.h"
#include "platform/base/Cp1252.h"
#include "platform/base/Utf8.h"
#include "platform/device/BitmapFaces.h"
#include "platform/device/FontMatchCache.h"
#include "platform/device/LruCache.h"
#include "platform/device/UnhintedAdvance.h"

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
        if (shapingFace)
            hb_face_destroy(shapingFace);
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
    int strikeoutPosition = 0;
    int strikeoutThickness = 0;
    int averageWidth = 0;
    // What the face itself is; fontconfig's answer already counts its own synthetic styles.
    bool bold = false;
    bool italic = false;
    std::array<unsigned, 256> glyphs{};
    // The em height the FreeType face is set to now.
    int sizedTo = 0;
    // Plain and emboldened, made on first drawing.
    std::array<cairo_font_face_t*, 2> cairoFaces{};
    // The face's tables as HarfBuzz reads them, made on first shaping.
    hb_face_t* shapingFace = nullptr;
};

// One word shaped: its glyphs with clusters counted from its first byte, and the extent of each
// of its prefixes, byte by byte. What measuring reads comes first, and a short word's extents are
// in the record itself: a measure of the word then reads one record.
struct ShapedWord {
    static constexpr int kShortBytes = 16;

    // The word's bytes, when it is cached.
    std::string text;
    int width = 0;
    std::array<int, kShortBytes> shortExtents{};
    // A longer word's extents.
    std::vector<int> longExtents;
    // Kept only once the word is drawn: measuring needs the extents alone, and a document's
    // words are mostly measured and never drawn.
    std::vector<ShapedGlyph> glyphs;
    bool hasGlyphs = true;
    // Whether each byte is the last of its cluster.
    std::vector<char> endsCluster;

    const int* Extents() const { return longExtents.empty() ? shortExtents.data() : longExtents.data(); }
};

// Bytes from text, count of them (at most 8), in an integer's bytes from its lowest, zeros above:
// loads that overlap rather than a copy, which a load of the copy would stall on.
std::uint64_t PackBytes(const char* text, std::size_t count)
{
    if (count >= 8) {
        std::uint64_t all = 0;
        std::memcpy(&all, text, 8);
        return all;
    }
    if (count >= 4) {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::memcpy(&first, text, 4);
        std::memcpy(&last, text + count - 4, 4);
        return first | (std::uint64_t{last} >> (8 * (8 - count)) << 32);
    }
    std::uint64_t packed = 0;
    for (std::size_t i = 0; i < count; ++i)
        packed |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    return packed;
}

// A word as the cache looks it up: a short one's bytes packed in two integers, compared and
// hashed as such; a longer one's hashed by FNV-1a.
struct WordKey {
    static constexpr std::size_t kPacked = 16;

    explicit WordKey(std::string_view word) : text(word)
    {
        std::uint64_t value = 0;
        if (word.size() <= kPacked) {
            packed[0] = PackBytes(word.data(), std::min<std::size_t>(word.size(), 8));
            packed[1] = word.size() > 8 ? PackBytes(word.data() + 8, word.size() - 8) : 0;
            value = (packed[0] * 0x9E3779B97F4A7C15u) ^ (packed[1] * 0xC2B2AE3D27D4EB4Fu) ^ word.size();
            value = (value ^ (value >> 29)) * 0xBF58476D1CE4E5B9u;
        } else {
            value = 14695981039346656037u;
            for (const char byte : word)
                value = (value ^ static_cast<unsigned char>(byte)) * 1099511628211u;
        }
        hash = static_cast<std::uint32_t>(value ^ (value >> 32));
    }

    std::string_view text;
    std::array<std::uint64_t, 2> packed{};
    std::uint32_t hash = 0;
};

struct ShapingFont {
    ShapingFont() = default;
    ShapingFont(const ShapingFont&) = delete;
    ShapingFont& operator=(const ShapingFont&) = delete;
    ~ShapingFont()
    {
        if (font)
            hb_font_destroy(font);
    }

    // Null when the face cannot be shaped: then every character stands alone.
    hb_font_t* font = nullptr;
    // The font HarfBuzz asks the advances of, and those it was given.
    RealizedFont* realized = nullptr;
    std::unordered_map<unsigned, int> advances;
    // Words shaped in the direction their script has, and right to left, looked up by their
    // bytes in a table open to probing, where a word is looked up for every measure of it. A
    // short word's slot holds its bytes and extents too, in one cache line: measuring it reads
    // that line alone, and leaves the record to drawing.
    struct Words {
        struct alignas(64) Slot {
            static constexpr int kBytes = 16;

            std::uint32_t hash = 0;
            // The word's bytes held here, 0 when they and the extents are in the record only.
            std::uint8_t length = 0;
            // Bit k: byte k is the last of its cluster.
            std::uint16_t endsCluster = 0;
            ShapedWord* word = nullptr;
            // As a WordKey packs them.
            std::array<std::uint64_t, 2> bytes{};
            std::array<std::uint16_t, kBytes> extents{};

            int Width() const { return length ? extents[length - 1u] : word->width; }
            int Extent(int k) const { return length ? extents[static_cast<size_t>(k)] : word->Extents()[k]; }
            bool EndsCluster(int k) const
            {
                return length ? (endsCluster >> k) & 1u : word->endsCluster[static_cast<size_t>(k)] != 0;
            }
        };
        // A power of two, at most half of it used; empty until the first word.
        std::vector<Slot> slots;
        // Records stay where they are as more come.
        std::deque<ShapedWord> shaped;
    };
    std::array<Words, 2> words;
};

struct CodePointGlyphs {
    // What fontconfig was asked for: fallbacks are sorted for it.
    std::string family;
    bool bold = false;
    bool italic = false;
    std::unordered_map<char32_t, CodePointGlyph> glyphs;
    // Realized at the font's em height, one a face file, held for the glyphs that point at them.
    std::vector<std::shared_ptr<RealizedFont>> fallbacks;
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
std::string FamilyFor(const std::string& face, TextEncoding encoding)
{
    // fontconfig would send it to a face with other metrics.
    if (EqualsIgnoreCase(face, "MS Sans Serif"))
        return "Liberation Sans";
    return ToUtf8(encoding, face);
}

// The descriptors fontconfig holds at once while it reads its folders, configuration and caches,
// with room to spare.
constexpr int kDescriptorsNeeded = 8;

// 0 when kDescriptorsNeeded more descriptors can be opened now, else why not.
int SpareDescriptorsMissing()
{
    int opened[kDescriptorsNeeded];
    int count = 0;
    int error = 0;
    for (; count < kDescriptorsNeeded; ++count) {
        opened[count] = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (opened[count] < 0) {
            error = errno;
            break;
        }
    }
    for (int i = 0; i < count; ++i)
        close(opened[i]);
    return error;
}

int ClampEmHeight(Int64 emHeight)
{
    return static_cast<int>(std::clamp<Int64>(emHeight, 1, FontEngine::kMaxEmHeight));
}

// The height a logical font asks for, with 0 standing for the default cell height.
int RequestedHeight(int height)
{
    return height == 0 ? FontEngine::kDefaultCellHeight : height;
}

// The size fontconfig is told before the face is known; only bitmap faces care.
int PixelSizeFor(int height)
{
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
        file.strikeoutPosition = os2->yStrikeoutPosition;
        file.strikeoutThickness = os2->yStrikeoutSize;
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
    // A face that gives no strikeout line gets one at a quarter of the em, as thick as its underline.
    font.strikeoutPosition = file.strikeoutPosition > 0 ? Scale(file.strikeoutPosition, scale) : font.emHeight / 4;
    font.strikeoutThickness =
        file.strikeoutThickness > 0 ? std::max(1, Scale(file.strikeoutThickness, scale)) : font.underlineThickness;
}

// A cell height asked for is the cell given, shared between ascent and descent as the face's
// Windows figures share theirs. A cell taller than the largest em gives keeps that em's.
void FitCell(RealizedFont& font, int height)
{
    const FontFile& file = *font.file;
    const int cellUnits = file.ascent + file.descent;
    if (height <= 0 || cellUnits <= 0 || height > CellHeight(file, FontEngine::kMaxEmHeight))
        return;
    const Int64 scale = EmScale(height, cellUnits);
    font.metrics.tmAscent = std::min(height, Scale(file.ascent, scale));
    font.metrics.tmDescent = height - font.metrics.tmAscent;
    font.metrics.tmHeight = height;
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

class FontEngine::Impl {
public:
    Impl();
    ~Impl();

    std::shared_ptr<RealizedFont> Realize(const FontRequest& spec, TextEncoding encoding);
    TEXTMETRICA Metrics(const FontRequest& spec, TextEncoding encoding);
    SIZE TextExtent(const FontRequest& spec, TextEncoding encoding, const char* text, int length);
    SIZE TextExtentEx(const FontRequest& spec, TextEncoding encoding, const char* text, int length, int maxExtent,
                      int* fit, int* dx);
    int Advance(RealizedFont& font, unsigned char byte);
    CodePointGlyph GlyphOf(RealizedFont& font, char32_t code);
    cairo_font_face_t* CairoFace(const RealizedFont& font);
    void ShapeUtf8(RealizedFont& font, const char* text, int length, bool rightToLeft, std::vector<ShapedGlyph>& out);
    const std::string& Failure() const { return failure_; }

private:
    using MatchKey = std::tuple<std::string, bool, bool, int>;
    using FileKey = std::pair<std::string, int>;
    using FontKey = std::tuple<std::string, TextEncoding, int, bool, bool>;

    using Match = FontMatch;

    Match FindFace(const std::string& face, bool bold, bool italic, int pixelSize);
    std::shared_ptr<FontFile> OpenFile(const Match& match);
    std::shared_ptr<RealizedFont> RealizeUncached(const FontRequest& spec, TextEncoding encoding);
    // The font for spec, kept by the engine until another spec is asked for.
    RealizedFont& Current(const FontRequest& spec, TextEncoding encoding);
    int GlyphAdvance(RealizedFont& font, unsigned glyph);
    // TextExtentEx with the text read as UTF-8.
    SIZE TextExtentExUtf8(RealizedFont& font, const char* text, int length, int maxExtent, int* fit, int* dx);

    RealizedFont* FallbackFor(RealizedFont& font, char32_t code);
    ShapingFont& Shaping(RealizedFont& font);
    // The word, cached, shaped right to left or as its script runs, with glyphs.
    const ShapedWord& Word(RealizedFont& font, const char* text, int length, bool rightToLeft);
    // The slot of the word shaped as its script runs, for measuring.
    const ShapingFont::Words::Slot& MeasuredWord(RealizedFont& font, const char* text, int length);
    // The slot of the word, shaped when it is new; with glyphs when drawing asks for them.
    ShapingFont::Words::Slot& WordSlot(RealizedFont& font, const char* text, int length, bool rightToLeft,
                                       bool withGlyphs);
    // The slot holding key, or the empty one where it would go; the table has an empty slot.
    static ShapingFont::Words::Slot* FindSlot(ShapingFont::Words& words, const WordKey& key);
    ShapedWord ShapeWord(RealizedFont& font, const char* text, int length, bool rightToLeft);
    // Shapes length bytes of text in font into glyphs, clusters from the text's start.
    bool ShapeInto(RealizedFont& font, const char* text, int length, bool rightToLeft,
                   std::vector<ShapedGlyph>& glyphs);
    hb_buffer_t* buffer_ = nullptr;
    // The last word too long to be cached, until the next one, and its slot.
    ShapedWord longWord_;
    ShapingFont::Words::Slot longSlot_;
    // The faces fontconfig sorts for a family and style, best first.
    FcFontSet* SortedFaces(const std::string& family, bool bold, bool italic);

    std::shared_ptr<FtLibrary> library_;
    // Loaded on first use.
    FcConfig* Config();
    // The answers of earlier runs, read on first use; null when they cannot be trusted.
    FontMatchCache* MatchCache();

    FcConfig* config_ = nullptr;
    bool configLoaded_ = false;
    std::unique_ptr<FontMatchCache> matchCache_;
    bool matchCacheRead_ = false;
    // Why the last face file could not be opened: errno and the file, or 0.
    int openError_ = 0;
    std::string openErrorFile_;
    std::string failure_;
    LruCache<MatchKey, Match> matches_{64};
    LruCache<FileKey, std::shared_ptr<FontFile>> files_{16};
    LruCache<FontKey, std::shared_ptr<RealizedFont>> fonts_{256};
    std::map<std::tuple<std::string, bool, bool>, std::shared_ptr<FcFontSet>> sortedFaces_;
    // The fonts asked for lately, the oldest replaced first: measuring and drawing ask for a few
    // fonts over and over, one piece or run in one font and the next in another.
    struct Recent {
        std::string face;
        TextEncoding encoding = TextEncoding::Windows1252;
        int height = 0;
        bool bold = false;
        bool italic = false;
        std::shared_ptr<RealizedFont> font;
    };
    Recent& Find(const FontRequest& spec, TextEncoding encoding);
    std::array<Recent, 8> recent_;
    std::size_t lastFound_ = 0;
    std::size_t nextReplaced_ = 0;
};

std::string RealizedFont::Family() const
{
    return file ? file->family : std::string();
}

FontEngine::Impl::Impl() : library_(std::make_shared<FtLibrary>())
{
    if (FT_Init_FreeType(&library_->handle) != 0)
        library_->handle = nullptr;
}

// Loading the configuration and scanning the fonts takes milliseconds that a run needing no
// font (the reader's pieces) should not pay.
FcConfig* FontEngine::Impl::Config()
{
    if (!configLoaded_) {
        // fontconfig skips a file of its configuration that it cannot open, silently: out of
        // descriptors, faces would be matched without their aliases and measure wrong.
        if (const int error = SpareDescriptorsMissing())
            failure_ = std::string("cannot load the font configuration: ") + std::strerror(error);
        config_ = LoadFontConfig();
        configLoaded_ = true;
        if (matchCache_ && config_)
            matchCache_->Bind(config_);
    }
    return config_;
}

// Parsing fontconfig's configuration is most of a small document's start-up, and a run mostly
// asks for the faces the run before it did.
FontMatchCache* FontEngine::Impl::MatchCache()
{
    if (!matchCacheRead_) {
        matchCacheRead_ = true;
        // Short of descriptors, the configuration must be loaded to say why faces will be wrong.
        if (SpareDescriptorsMissing() == 0) {
            matchCache_ = std::make_unique<FontMatchCache>(FontMatchCache::DefaultPath());
            matchCache_->Load();
            if (config_)
                matchCache_->Bind(config_);
        }
    }
    return matchCache_.get();
}

FontEngine::Impl::~Impl()
{
    // Faces still held by callers keep the FreeType library alive on their own.
    for (Recent& recent : recent_)
        recent.font.reset();
    fonts_.Clear();
    files_.Clear();
    if (matchCache_ && matchCache_->Changed())
        matchCache_->Save();
    if (config_)
        FcConfigDestroy(config_);
    if (buffer_)
        hb_buffer_destroy(buffer_);
}

FontEngine::Impl::Match FontEngine::Impl::FindFace(const std::string& family, bool bold, bool italic, int pixelSize)
{
    const MatchKey key{family, bold, italic, pixelSize};
    if (Match* cached = matches_.Find(key))
        return *cached;

    const FontMatchKey asked{family, bold, italic, pixelSize};
    FontMatchCache* cache = MatchCache();
    if (cache) {
        if (const FontMatch* known = cache->Find(asked))
            return matches_.Insert(key, *known);
    }
    FcConfig* config = Config();
    const Match match = MatchFontConfig(config, asked);
    if (cache && config)
        cache->Add(asked, match);
    return matches_.Insert(key, match);
}

std::shared_ptr<FontFile> FontEngine::Impl::OpenFile(const Match& match)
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
    errno = 0;
    if (FT_New_Face(library_->handle, match.file.c_str(), match.index, &file->face) != 0) {
        // FreeType opens the file with stdio, which leaves the reason in errno.
        openError_ = errno;
        openErrorFile_ = match.file;
        file->face = nullptr;
        return nullptr;
    }
    // Only outlines can be sized freely and measured as GDI measures TrueType.
    if (!FT_IS_SCALABLE(file->face))
        return nullptr;
    ReadTables(*file);
    if (file->unitsPerEm <= 0)
        return nullptr;
    // FreeType gives the name table's ASCII name, which loses every other letter.
    if (!match.family.empty())
        file->family = match.family;
    MapGlyphs(*file);
    return files_.Insert(key, file);
}

std::shared_ptr<RealizedFont> FontEngine::Impl::Realize(const FontRequest& spec, TextEncoding encoding)
{
    return Find(spec, encoding).font;
}

RealizedFont& FontEngine::Impl::Current(const FontRequest& spec, TextEncoding encoding)
{
    return *Find(spec, encoding).font;
}

FontEngine::Impl::Recent& FontEngine::Impl::Find(const FontRequest& spec, TextEncoding encoding)
{
    const bool bold = spec.weight >= FW_BOLD;
    const bool italic = spec.italic != 0;
    const int height = FontKeyHeight(spec.height);
    const auto matches = [&](const Recent& recent) {
        return recent.font && recent.height == height && recent.bold == bold && recent.italic == italic &&
               recent.encoding == encoding && recent.face == spec.face;
    };
    // Most often the font asked for just before.
    if (matches(recent_[lastFound_]))
        return recent_[lastFound_];
    for (std::size_t i = 0; i < recent_.size(); ++i) {
        if (matches(recent_[i])) {
            lastFound_ = i;
            return recent_[i];
        }
    }
    const FontKey key{spec.face, encoding, height, bold, italic};
    auto* cached = fonts_.Find(key);
    std::shared_ptr<RealizedFont> font = cached ? *cached : fonts_.Insert(key, RealizeUncached(spec, encoding));
    lastFound_ = nextReplaced_;
    nextReplaced_ = (nextReplaced_ + 1) % recent_.size();
    recent_[lastFound_] = Recent{spec.face, encoding, height, bold, italic, std::move(font)};
    return recent_[lastFound_];
}

std::shared_ptr<RealizedFont> FontEngine::Impl::RealizeUncached(const FontRequest& spec, TextEncoding encoding)
{
    const bool bold = spec.weight >= FW_BOLD;
    const bool italic = spec.italic != 0;
    const std::string family = FamilyFor(spec.face, encoding);
    const int height = RequestedHeight(spec.height);
    const int pixelSize = PixelSizeFor(height);
    openError_ = 0;
    Match match = FindFace(family, bold, italic, pixelSize);
    std::shared_ptr<FontFile> file = OpenFile(match);
    if (!file && !family.empty()) {
        match = FindFace(std::string(), bold, italic, pixelSize);
        file = OpenFile(match);
    }

    auto font = std::make_shared<RealizedFont>();
    font->codePoints = std::make_shared<CodePointGlyphs>(CodePointGlyphs{family, bold, italic, {}, {}});
    if (!file) {
        font->advances.fill(0);
        if (failure_.empty()) {
            const std::string asked = ToUtf8(encoding, spec.face);
            failure_ = openError_ != 0 ? "cannot open the font file " + openErrorFile_ + " for '" + asked +
                                             "': " + std::strerror(openError_)
                                       : "no font found for '" + asked + "' and no fallback: is fontconfig configured?";
        }
        return font;
    }
    font->file = file;
    BitmapCell cell{};
    const bool bitmap = FindBitmapCell(spec, &cell);
    font->emHeight = bitmap ? cell.emHeight : EmHeightFor(*file, height);
    font->gridFit = GridFitsAt(file->face, font->emHeight);
    font->syntheticBold = bold && !file->bold;
    font->syntheticItalic = italic && !file->italic;
    font->glyphs = file->glyphs;
    font->advances.fill(-1);
    FillMetrics(*font);
    FitCell(*font, height);
    if (bitmap)
        ApplyBitmapCell(cell, font->metrics);
    return font;
}

TEXTMETRICA FontEngine::Impl::Metrics(const FontRequest& spec, TextEncoding encoding)
{
    return Current(spec, encoding).metrics;
}

SIZE FontEngine::Impl::TextExtent(const FontRequest& spec, TextEncoding encoding, const char* text, int length)
{
    RealizedFont& font = Current(spec, encoding);
    if (encoding == TextEncoding::Utf8)
        return TextExtentExUtf8(font, text, length, 0, nullptr, nullptr);
    Int64 width = 0;
    for (int i = 0; text && i < length && width < INT32_MAX; ++i)
        width += Advance(font, static_cast<unsigned char>(text[i]));
    return SIZE{static_cast<LONG>(std::min<Int64>(width, INT32_MAX)), font.metrics.tmHeight};
}

SIZE FontEngine::Impl::TextExtentEx(const FontRequest& spec, TextEncoding encoding, const char* text, int length,
                              int maxExtent, int* fit, int* dx)
{
    RealizedFont& font = Current(spec, encoding);
    if (encoding == TextEncoding::Utf8)
        return TextExtentExUtf8(font, text, length, maxExtent, fit, dx);
    // Widths are summed in 64 bits, which no text of an int's length can pass, and saturated as
    // TextExtent saturates, so that every prefix measures as it would alone. Advances are never
    // negative, so extents only grow: the prefixes that fit are the first ones, counted at the end.
    Int64 width = 0;
    int measured = 0;
    int fitted = 0;
    if (dx) {
        for (; text && measured < length; ++measured) {
            width += Advance(font, static_cast<unsigned char>(text[measured]));
            dx[measured] = static_cast<int>(std::min<Int64>(width, INT32_MAX));
        }
        fitted = static_cast<int>(std::upper_bound(dx, dx + measured, maxExtent) - dx);
    } else {
        for (; text && measured < length; ++measured) {
            width += Advance(font, static_cast<unsigned char>(text[measured]));
            fitted += std::min<Int64>(width, INT32_MAX) <= maxExtent ? 1 : 0;
        }
    }
    if (fit)
        *fit = fitted;
    return SIZE{static_cast<LONG>(std::min<Int64>(width, INT32_MAX)), font.metrics.tmHeight};
}

int FontEngine::Impl::Advance(RealizedFont& font, unsigned char byte)
{
    int& advance = font.advances[byte];
    if (advance < 0)
        advance = GlyphAdvance(font, font.glyphs[byte]);
    return advance;
}

namespace {

// The advance in whole pixels of a glyph of the font.
int HintedAdvance(RealizedFont& font, unsigned glyph)
{
    int advance = 0;
    FontFile& file = *font.file;
    if (!font.gridFit) {
        advance = UnhintedAdvance(file.face, glyph, font.emHeight) + (font.syntheticBold ? 1 : 0);
        return advance;
    }
    if (file.sizedTo != font.emHeight) {
        if (FT_Set_Pixel_Sizes(file.face, 0, static_cast<FT_UInt>(font.emHeight)) != 0)
            return advance;
        file.sizedTo = font.emHeight;
    }
    // Bi-level hinting gives the whole-pixel advances GDI lays text out with.
    const FT_Int32 flags = FT_LOAD_DEFAULT | FT_LOAD_NO_AUTOHINT | FT_LOAD_TARGET_MONO;
    if (FT_Load_Glyph(file.face, glyph, flags) == 0)
        advance = static_cast<int>(std::max<FT_Pos>(0, (file.face->glyph->advance.x + 32) >> 6));
    if (font.syntheticBold)
        advance += 1;
    return advance;
}

}  // namespace

int FontEngine::Impl::GlyphAdvance(RealizedFont& font, unsigned glyph)
{
    return HintedAdvance(font, glyph);
}

cairo_font_face_t* FontEngine::Impl::CairoFace(const RealizedFont& font)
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

// Text in UTF-8 is shaped by HarfBuzz a word at a time, over the face's own tables, with the
// whole-pixel advances measuring gives each glyph and HarfBuzz's default features: kerning,
// ligatures, marks on their bases, joining. Words are cached a font: text is mostly words seen
// before. A space or control byte between words keeps its byte advance.

namespace {

// Words kept a font before the cache starts again, and the longest kept: a longer one is rarely
// seen twice, and a text without spaces would fill the cache with the windows of it measured.
constexpr std::size_t kMaxCachedWords = 1 << 16;
constexpr int kMaxCachedWordBytes = 64;
// The most characters shaped at once, and the most marks or format characters in a row: HarfBuzz
// takes time that grows faster than their number on one cluster of them.
constexpr int kMaxShapedCharacters = 512;
constexpr int kMaxMarksInARow = 64;

bool IsMarkOrFormat(hb_codepoint_t code)
{
    if (code < 0x300)
        return false;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), code)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
        return true;
    default:
        return false;
    }
}

bool EndsWord(char byte)
{
    return static_cast<unsigned char>(byte) <= 0x20;
}

// Where the word from start ends, eight bytes a step: in a step, the lowest byte below 0x21 gets
// its top bit set (a byte above it may too, from the borrow, but only above it).
int WordEnd(const char* text, int start, int length)
{
    int end = start;
    for (; end + 8 <= length; end += 8) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, text + end, 8);
        const std::uint64_t ends = (chunk - 0x2121212121212121u) & ~chunk & 0x8080808080808080u;
        if (ends)
            return end + __builtin_ctzll(ends) / 8;
    }
    while (end < length && !EndsWord(text[end]))
        ++end;
    return end;
}

hb_position_t AdvanceOfGlyph(hb_font_t* /*font*/, void* data, hb_codepoint_t glyph, void* /*userData*/)
{
    auto& shaping = *static_cast<ShapingFont*>(data);
    const auto found = shaping.advances.find(glyph);
    const int advance = found != shaping.advances.end()
                            ? found->second
                            : shaping.advances.emplace(glyph, HintedAdvance(*shaping.realized, glyph)).first->second;
    return advance * 64;
}

hb_font_funcs_t* AdvanceFuncs()
{
    static hb_font_funcs_t* funcs = [] {
        hb_font_funcs_t* made = hb_font_funcs_create();
        hb_font_funcs_set_glyph_h_advance_func(made, AdvanceOfGlyph, nullptr, nullptr);
        hb_font_funcs_make_immutable(made);
        return made;
    }();
    return funcs;
}

// Where each byte's extent stands, from the glyphs' clusters: a byte inside a cluster has the
// extent before it, the last byte of a cluster the extent after it.
void ClusterExtents(ShapedWord& word, int length)
{
    if (length <= 0)
        return;
    const std::vector<ShapedGlyph>& glyphs = word.glyphs;
    std::vector<int> extents;
    std::vector<Int64> advanceAt(static_cast<size_t>(length) + 1, 0);
    std::vector<char> starts(static_cast<size_t>(length) + 1, 0);
    starts[static_cast<size_t>(length)] = 1;
    for (const ShapedGlyph& glyph : glyphs) {
        const auto at = static_cast<size_t>(std::clamp(glyph.cluster, 0, length));
        advanceAt[at] += glyph.advance;
        starts[at] = 1;
    }
    extents.assign(static_cast<size_t>(length), 0);
    word.endsCluster.assign(static_cast<size_t>(length), 0);
    Int64 total = 0;
    for (int i = 0; i < length;) {
        int end = i + 1;
        while (!starts[static_cast<size_t>(end)])
            ++end;
        for (int k = i; k + 1 < end; ++k)
            extents[static_cast<size_t>(k)] = static_cast<int>(total);
        total = std::min<Int64>(total + advanceAt[static_cast<size_t>(i)], INT32_MAX);
        extents[static_cast<size_t>(end - 1)] = static_cast<int>(total);
        word.endsCluster[static_cast<size_t>(end - 1)] = 1;
        i = end;
    }
    word.width = static_cast<int>(total);
    if (length <= ShapedWord::kShortBytes)
        std::copy(extents.begin(), extents.end(), word.shortExtents.begin());
    else
        word.longExtents = std::move(extents);
}

}  // namespace

ShapingFont& FontEngine::Impl::Shaping(RealizedFont& font)
{
    if (font.shaping)
        return *font.shaping;
    font.shaping = std::make_shared<ShapingFont>();
    ShapingFont& shaping = *font.shaping;
    shaping.realized = &font;
    FontFile* file = font.file.get();
    if (!file)
        return shaping;
    if (!file->shapingFace) {
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(file->path.c_str());
        file->shapingFace = blob ? hb_face_create(blob, static_cast<unsigned>(file->index)) : hb_face_get_empty();
        hb_blob_destroy(blob);
    }
    hb_font_t* parent = hb_font_create(file->shapingFace);
    const int scale = font.emHeight * 64;
    hb_font_set_scale(parent, scale, scale);
    hb_font_set_ppem(parent, static_cast<unsigned>(font.emHeight), static_cast<unsigned>(font.emHeight));
    shaping.font = hb_font_create_sub_font(parent);
    hb_font_destroy(parent);
    hb_font_set_funcs(shaping.font, AdvanceFuncs(), &shaping, nullptr);
    return shaping;
}

bool FontEngine::Impl::ShapeInto(RealizedFont& font, const char* text, int length, bool rightToLeft,
                                 std::vector<ShapedGlyph>& glyphs)
{
    ShapingFont& shaping = Shaping(font);
    if (!shaping.font)
        return false;
    if (!buffer_)
        buffer_ = hb_buffer_create();
    glyphs.clear();
    // A word of thousands of characters (a base with a million marks) is shaped a part at a time,
    // shaping one cluster of them all takes HarfBuzz minutes.
    for (int start = 0; start < length;) {
        hb_buffer_reset(buffer_);
        hb_buffer_set_content_type(buffer_, HB_BUFFER_CONTENT_TYPE_UNICODE);
        // Decoded here so that a broken sequence is one U+FFFD a maximal subpart, as everywhere
        // else; a character's cluster is its first byte.
        int end = start;
        int marks = 0;
        for (int characters = 0; end < length && characters < kMaxShapedCharacters && marks < kMaxMarksInARow;
             ++characters) {
            const Utf8Char ch = DecodeUtf8Char(text + end, static_cast<size_t>(length - end));
            hb_buffer_add(buffer_, ch.code, static_cast<unsigned>(end));
            end += ch.length;
            marks = IsMarkOrFormat(ch.code) ? marks + 1 : 0;
        }
        unsigned flags = HB_BUFFER_FLAG_DEFAULT;
        if (start == 0)
            flags |= HB_BUFFER_FLAG_BOT;
        else
            flags |= HB_BUFFER_FLAG_DO_NOT_INSERT_DOTTED_CIRCLE;
        if (end == length)
            flags |= HB_BUFFER_FLAG_EOT;
        hb_buffer_set_flags(buffer_, static_cast<hb_buffer_flags_t>(flags));
        if (rightToLeft)
            hb_buffer_set_direction(buffer_, HB_DIRECTION_RTL);
        hb_buffer_guess_segment_properties(buffer_);
        hb_shape(shaping.font, buffer_, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
        std::vector<ShapedGlyph> part;
        part.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            ShapedGlyph glyph;
            glyph.font = &font;
            glyph.glyph = infos[i].codepoint;
            glyph.advance = std::max(0, static_cast<int>((positions[i].x_advance + 32) >> 6));
            glyph.xOffset = positions[i].x_offset / 64.0;
            glyph.yOffset = positions[i].y_offset / 64.0;
            glyph.cluster = static_cast<int>(infos[i].cluster);
            part.push_back(glyph);
        }
        // Parts stand in reading order, or right to left from the right.
        glyphs.insert(hb_buffer_get_direction(buffer_) == HB_DIRECTION_RTL ? glyphs.begin() : glyphs.end(),
                      part.begin(), part.end());
        start = end;
    }
    return true;
}

ShapedWord FontEngine::Impl::ShapeWord(RealizedFont& font, const char* text, int length, bool rightToLeft)
{
    ShapedWord word;
    if (!ShapeInto(font, text, length, rightToLeft, word.glyphs)) {
        // No shaping: each character stands alone, as its glyph has it.
        for (int i = 0; i < length;) {
            const Utf8Char ch = DecodeUtf8Char(text + i, static_cast<size_t>(length - i));
            const CodePointGlyph glyph = GlyphOf(font, ch.code);
            word.glyphs.push_back(ShapedGlyph{glyph.font, glyph.glyph, glyph.advance, 0, 0, i});
            i += ch.length;
        }
        if (rightToLeft)
            std::reverse(word.glyphs.begin(), word.glyphs.end());
    }
    // Clusters the face lacks are shaped again, those next to each other whose first characters
    // the same fallback face has together, in the first fallback face that has it.
    const auto lacking = [&](size_t i) { return word.glyphs[i].glyph == 0 && word.glyphs[i].font == &font; };
    const auto fallbackAt = [&](size_t i) {
        const int at = word.glyphs[i].cluster;
        return FallbackFor(font, DecodeUtf8Char(text + at, static_cast<size_t>(length - at)).code);
    };
    for (size_t i = 0; i < word.glyphs.size() && font.codePoints;) {
        RealizedFont* fallback = lacking(i) ? fallbackAt(i) : nullptr;
        if (!fallback) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        int low = word.glyphs[i].cluster;
        int high = low;
        while (end < word.glyphs.size() && lacking(end) &&
               (word.glyphs[end].cluster == word.glyphs[end - 1].cluster || fallbackAt(end) == fallback)) {
            low = std::min(low, word.glyphs[end].cluster);
            high = std::max(high, word.glyphs[end].cluster);
            ++end;
        }
        int stop = length;
        for (const ShapedGlyph& glyph : word.glyphs)
            if (glyph.cluster > high)
                stop = std::min(stop, glyph.cluster);
        std::vector<ShapedGlyph> replaced;
        if (!ShapeInto(*fallback, text + low, stop - low, rightToLeft, replaced)) {
            i = end;
            continue;
        }
        for (ShapedGlyph& glyph : replaced)
            glyph.cluster += low;
        word.glyphs.erase(word.glyphs.begin() + static_cast<std::ptrdiff_t>(i),
                          word.glyphs.begin() + static_cast<std::ptrdiff_t>(end));
        word.glyphs.insert(word.glyphs.begin() + static_cast<std::ptrdiff_t>(i), replaced.begin(), replaced.end());
        i += replaced.size();
    }
    // The missing glyph keeps the width it has in the selected face.
    for (ShapedGlyph& glyph : word.glyphs)
        if (glyph.glyph == 0 && glyph.font == &font)
            glyph.advance = Advance(font, 0x01);
    ClusterExtents(word, length);
    return word;
}

const ShapedWord& FontEngine::Impl::Word(RealizedFont& font, const char* text, int length, bool rightToLeft)
{
    return *WordSlot(font, text, length, rightToLeft, true).word;
}

const ShapingFont::Words::Slot& FontEngine::Impl::MeasuredWord(RealizedFont& font, const char* text, int length)
{
    return WordSlot(font, text, length, false, false);
}

ShapingFont::Words::Slot& FontEngine::Impl::WordSlot(RealizedFont& font, const char* text, int length,
                                                     bool rightToLeft, bool withGlyphs)
{
    using Slot = ShapingFont::Words::Slot;
    if (length > kMaxCachedWordBytes) {
        longWord_ = ShapeWord(font, text, length, rightToLeft);
        longSlot_ = Slot{};
        longSlot_.word = &longWord_;
        return longSlot_;
    }
    ShapingFont::Words& words = Shaping(font).words[rightToLeft ? 1 : 0];
    const WordKey key(std::string_view(text, static_cast<size_t>(length)));
    if (words.slots.empty())
        words.slots.resize(256);
    Slot* slot = FindSlot(words, key);
    if (slot->word) {
        if (withGlyphs && !slot->word->hasGlyphs) {
            slot->word->glyphs = ShapeWord(font, text, length, rightToLeft).glyphs;
            slot->word->hasGlyphs = true;
        }
        return *slot;
    }
    if (words.shaped.size() >= kMaxCachedWords) {
        words.shaped.clear();
        words.slots.assign(words.slots.size(), Slot{});
    }
    if (2 * (words.shaped.size() + 1) > words.slots.size()) {
        std::vector<Slot> old(2 * words.slots.size());
        old.swap(words.slots);
        for (const Slot& kept : old)
            if (kept.word)
                *FindSlot(words, WordKey(kept.word->text)) = kept;
    }
    slot = FindSlot(words, key);
    words.shaped.push_back(ShapeWord(font, text, length, rightToLeft));
    ShapedWord& word = words.shaped.back();
    word.text.assign(key.text);
    if (!withGlyphs) {
        word.glyphs = std::vector<ShapedGlyph>();
        word.hasGlyphs = false;
    }
    *slot = Slot{};
    slot->hash = key.hash;
    slot->word = &word;
    // Extents only grow, to the word's width at its last byte.
    if (length <= Slot::kBytes && word.width <= UINT16_MAX) {
        slot->length = static_cast<std::uint8_t>(length);
        slot->bytes = key.packed;
        for (int k = 0; k < length; ++k) {
            slot->extents[static_cast<size_t>(k)] = static_cast<std::uint16_t>(word.Extents()[k]);
            if (word.endsCluster[static_cast<size_t>(k)])
                slot->endsCluster = static_cast<std::uint16_t>(slot->endsCluster | (1u << k));
        }
    }
    return *slot;
}

ShapingFont::Words::Slot* FontEngine::Impl::FindSlot(ShapingFont::Words& words, const WordKey& key)
{
    static_assert(static_cast<std::size_t>(ShapingFont::Words::Slot::kBytes) == WordKey::kPacked, "slots hold a packed key");
    const std::size_t mask = words.slots.size() - 1;
    for (std::size_t i = key.hash & mask;; i = (i + 1) & mask) {
        ShapingFont::Words::Slot& slot = words.slots[i];
        if (!slot.word)
            return &slot;
        if (slot.hash != key.hash)
            continue;
        if (slot.length ? slot.length == key.text.size() && slot.bytes == key.packed : slot.word->text == key.text)
            return &slot;
    }
}

SIZE FontEngine::Impl::TextExtentExUtf8(RealizedFont& font, const char* text, int length, int maxExtent, int* fit,
                                        int* dx)
{
    Int64 width = 0;
    int fitted = 0;
    bool fitting = true;
    for (int i = 0; text && i < length;) {
        int end = i + 1;
        if (EndsWord(text[i])) {
            width = std::min<Int64>(width + Advance(font, static_cast<unsigned char>(text[i])), INT32_MAX);
            if (dx)
                dx[i] = static_cast<int>(width);
        } else {
            end = WordEnd(text, i + 1, length);
            const ShapingFont::Words::Slot& word = MeasuredWord(font, text + i, end - i);
            const int bytes = end - i;
            const int wordWidth = word.Width();
            const bool saturates = width + wordWidth >= INT32_MAX;
            if (dx && !saturates) {
                const int base = static_cast<int>(width);
                if (word.length) {
                    for (int k = 0; k < bytes; ++k)
                        dx[i + k] = base + word.extents[static_cast<size_t>(k)];
                } else {
                    const int* extents = word.word->Extents();
                    for (int k = 0; k < bytes; ++k)
                        dx[i + k] = base + extents[k];
                }
            }
            // Extents only grow: a word fits whole, or up to its last whole cluster that fits.
            if (fitting && !saturates && width + wordWidth <= maxExtent) {
                fitted = end;
            } else if (fitting || saturates) {
                for (int k = 0; k < bytes; ++k) {
                    const Int64 extent = std::min<Int64>(width + word.Extent(k), INT32_MAX);
                    if (dx)
                        dx[i + k] = static_cast<int>(extent);
                    if (fitting && word.EndsCluster(k)) {
                        if (extent <= maxExtent)
                            fitted = i + k + 1;
                        else
                            fitting = false;
                    }
                }
            }
            width = std::min<Int64>(width + wordWidth, INT32_MAX);
            i = end;
            continue;
        }
        if (fitting) {
            if (width <= maxExtent)
                fitted = end;
            else
                fitting = false;
        }
        i = end;
    }
    if (fit)
        *fit = fitted;
    return SIZE{static_cast<LONG>(width), font.metrics.tmHeight};
}

void FontEngine::Impl::ShapeUtf8(RealizedFont& font, const char* text, int length, bool rightToLeft,
                                 std::vector<ShapedGlyph>& out)
{
    out.clear();
    // The words and the bytes between them in reading order, then as they are shown.
    std::vector<std::pair<int, int>> segments;
    for (int i = 0; i < length;) {
        int end = i + 1;
        if (!EndsWord(text[i]))
            while (end < length && !EndsWord(text[end]))
                ++end;
        segments.emplace_back(i, end);
        i = end;
    }
    if (rightToLeft)
        std::reverse(segments.begin(), segments.end());
    for (const auto& [start, end] : segments) {
        if (EndsWord(text[start])) {
            const auto byte = static_cast<unsigned char>(text[start]);
            out.push_back(ShapedGlyph{&font, font.glyphs[byte], Advance(font, byte), 0, 0, start});
            continue;
        }
        for (ShapedGlyph glyph : Word(font, text + start, end - start, rightToLeft).glyphs) {
            glyph.cluster += start;
            out.push_back(glyph);
        }
    }
}

CodePointGlyph FontEngine::Impl::GlyphOf(RealizedFont& font, char32_t code)
{
    if (code < 0x80)
        return CodePointGlyph{&font, font.glyphs[code], Advance(font, static_cast<unsigned char>(code))};
    if (!font.file || !font.codePoints)
        return CodePointGlyph{&font, 0, 0};
    auto& known = font.codePoints->glyphs;
    const auto found = known.find(code);
    if (found != known.end())
        return found->second;
    CodePointGlyph glyph{&font, FT_Get_Char_Index(font.file->face, code), 0};
    if (glyph.glyph == 0) {
        if (RealizedFont* fallback = FallbackFor(font, code))
            glyph = CodePointGlyph{fallback, FT_Get_Char_Index(fallback->file->face, code), 0};
    }
    glyph.advance = GlyphAdvance(*glyph.font, glyph.glyph);
    return known.emplace(code, glyph).first->second;
}

RealizedFont* FontEngine::Impl::FallbackFor(RealizedFont& font, char32_t code)
{
    CodePointGlyphs& points = *font.codePoints;
    FcFontSet* sorted = SortedFaces(points.family, points.bold, points.italic);
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        FcPattern* candidate = sorted->fonts[i];
        FcCharSet* charset = nullptr;
        FcChar8* path = nullptr;
        Match match;
        if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &charset) != FcResultMatch ||
            !FcCharSetHasChar(charset, code) || FcPatternGetString(candidate, FC_FILE, 0, &path) != FcResultMatch)
            continue;
        match.file = reinterpret_cast<const char*>(path);
        FcPatternGetInteger(candidate, FC_INDEX, 0, &match.index);
        if (match.file == font.file->path && match.index == font.file->index)
            continue;
        for (const auto& fallback : points.fallbacks) {
            if (fallback->file->path == match.file && fallback->file->index == match.index)
                return fallback.get();
        }
        std::shared_ptr<FontFile> file = OpenFile(match);
        // fontconfig's coverage may be wider than the face's own character map.
        if (!file || FT_Get_Char_Index(file->face, code) == 0)
            continue;
        auto fallback = std::make_shared<RealizedFont>();
        fallback->file = file;
        fallback->emHeight = font.emHeight;
        fallback->syntheticBold = points.bold && !file->bold;
        fallback->syntheticItalic = points.italic && !file->italic;
        points.fallbacks.push_back(fallback);
        return fallback.get();
    }
    return nullptr;
}

FcFontSet* FontEngine::Impl::SortedFaces(const std::string& family, bool bold, bool italic)
{
    const auto key = std::make_tuple(family, bold, italic);
    const auto found = sortedFaces_.find(key);
    if (found != sortedFaces_.end())
        return found->second.get();
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(Config(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Trimmed: a face that adds no character to those before it is never the one chosen.
    FcFontSet* sorted = FcFontSort(Config(), pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
    return sortedFaces_.emplace(key, std::shared_ptr<FcFontSet>(sorted, [](FcFontSet* set) {
                                    if (set)
                                        FcFontSetDestroy(set);
                                })).first->second.get();
}

FontEngine::FontEngine() : impl_(std::make_unique<Impl>()) {}

FontEngine::~FontEngine() = default;

const std::string& FontEngine::Failure() const
{
    return impl_->Failure();
}

std::shared_ptr<RealizedFont> FontEngine::Realize(const FontRequest& spec, TextEncoding encoding)
{
    return impl_->Realize(spec, encoding);
}

TEXTMETRICA FontEngine::Metrics(const FontRequest& spec, TextEncoding encoding)
{
    return impl_->Metrics(spec, encoding);
}

SIZE FontEngine::TextExtent(const FontRequest& spec, TextEncoding encoding, const char* text, int length)
{
    return impl_->TextExtent(spec, encoding, text, length);
}

SIZE FontEngine::TextExtentEx(const FontRequest& spec, TextEncoding encoding, const char* text, int length,
                              int maxExtent, int* fit, int* dx)
{
    return impl_->TextExtentEx(spec, encoding, text, length, maxExtent, fit, dx);
}

int FontEngine::Advance(RealizedFont& font, unsigned char byte)
{
    return impl_->Advance(font, byte);
}

CodePointGlyph FontEngine::GlyphOf(RealizedFont& font, char32_t code)
{
    return impl_->GlyphOf(font, code);
}

void FontEngine::ShapeUtf8(RealizedFont& font, const char* text, int length, bool rightToLeft,
                           std::vector<ShapedGlyph>& out)
{
    impl_->ShapeUtf8(font, text, length, rightToLeft, out);
}

cairo_font_face_t* FontEngine::CairoFace(const RealizedFont& font)
{
    return impl_->CairoFace(font);
}
