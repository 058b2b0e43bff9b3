#pragma once

#include <memory>
#include <vector>

#include "model/SharedStyle.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

// The fonts of one layout, one a look: pieces of a look select the font made for the first of
// them, where making and deleting one a piece cost a font record and a lookup by face name each.
// A document comes in a few dozen looks; past kKept the font made longest ago goes, unless it
// is the one selected. The device's own font comes back before any font made here is deleted: at
// Release, or on leaving scope when an exception ends the work early.
class StyleFonts {
public:
    explicit StyleFonts(CDC* dc) : dc_(dc) {}
    StyleFonts(const StyleFonts&) = delete;
    StyleFonts& operator=(const StyleFonts&) = delete;
    ~StyleFonts();

    // Selects the font of style's look, made now when none was; selecting the font that is
    // selected already leaves the device alone.
    void Select(const SharedStyle& style);
    // Gives the device the font it had before the first Select, then deletes every font.
    void Release();
    // The metrics of the device's font since the last Select, asked of the device once a font:
    // every run of a line breaker wants its ascent.
    const TEXTMETRICA& Metrics();

    static constexpr std::size_t kKept = 64;

private:
    struct Kept {
        // Holds its record, so that a record's address stands for one look while it is kept.
        SharedStyle style;
        std::unique_ptr<CFont> font;
        TEXTMETRICA metrics{};
        // Whether metrics are the font's, read when it was first selected.
        bool measured = false;
    };

    // The kept font of style's look, or null.
    Kept* Find(const SharedStyle& style);
    Kept& Make(const SharedStyle& style);

    CDC* dc_;
    std::vector<Kept> kept_;
    // The font selected here last, null before the first Select.
    CFont* selected_ = nullptr;
    // What the first Select displaced; null while nothing was displaced.
    CFont* deviceFont_ = nullptr;
    // The device font's metrics, when known since it was last selected.
    TEXTMETRICA metrics_{};
    bool metricsKnown_ = false;
};
