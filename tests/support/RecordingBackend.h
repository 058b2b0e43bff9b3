#pragma once
// A device for tests: fixed, simple metrics and a log of every state change, draw and fill, so
// tests can check the protocol that layout and painting keep with a device context.
//
// Metrics, from the font's em size em = |height| (16 for height 0), clamped to 1 .. 2^20:
//   advance of every byte = (em + 1) / 2, plus 1 for a weight of 700 or more;
//   tmAscent = em, tmDescent = em / 5, tmHeight = tmAscent + tmDescent;
//   TextExtent: cx = the sum of the advances (clamped to INT32_MAX), cy = tmHeight; TextExtentEx
//   gives the same for every prefix.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/DeviceBackend.h"
#include "platform/gdi/FontRequest.h"
#include "platform/gdi/GdiObserver.h"

struct DeviceCall {
    enum Kind { Select, TextColor, BkMode, Draw, Fill, FontCreated, FontDeleted };
    explicit DeviceCall(Kind k) : kind(k) {}

    Kind kind;
    // Select, FontCreated, FontDeleted: the font; Draw: the font selected.
    HFONT font = nullptr;
    // Select, FontCreated, Draw: what the font asks for (for a null font: the defaults).
    FontRequest spec;
    // TextColor: the colour set; Draw, Fill: the colour used.
    COLORREF color = 0;
    // BkMode: the mode set.
    int mode = 0;
    // Draw: the text and the top-left corner it is drawn from.
    std::string text;
    POINT topLeft{0, 0};
    // Draw: the clip rectangle; Fill: the rectangle filled.
    RECT rect{0, 0, 0, 0};
    // FontDeleted: the font was still selected, so the deletion failed.
    bool selected = false;
};

class RecordingBackend : public DeviceBackend {
public:
    explicit RecordingBackend(int logPixelsY = 72) : logPixelsY_(logPixelsY) {}

    static int EmSize(const FontRequest& font);
    static int Advance(const FontRequest& font);

    int LogPixelsY() const override { return logPixelsY_; }
    TEXTMETRICA Metrics(const FontRequest& font, TextEncoding encoding) override;
    SIZE TextExtent(const FontRequest& font, TextEncoding encoding, const char* text, int length) override;
    SIZE TextExtentEx(const FontRequest& font, TextEncoding encoding, const char* text, int length, int maxExtent, int* fit,
                      int* dx) override;
    void DrawText(const FontRequest& font, TextEncoding encoding, COLORREF color, const char* text, int length, POINT topLeft,
                  const RECT& clip, bool rightToLeft) override;
    void FillRect(const RECT& rect, COLORREF color) override;
    void FontSelected(HFONT font) override;
    void TextColorSet(COLORREF color) override;
    void BkModeSet(int mode) override;

    // Calls of one kind, in order.
    std::vector<DeviceCall> Calls(DeviceCall::Kind kind) const;

    // When not empty (256 entries), byte b advances byteAdvances[b] times the font's advance,
    // so that bytes differ in width and some have none.
    std::vector<int> byteAdvances;
    // When 0 or more, the draws still to succeed: the next one throws std::bad_alloc, as a device
    // out of memory would, and failing stops.
    int drawsBeforeFailure = -1;

    std::vector<DeviceCall> calls;
    // TextExtent and Metrics calls are only counted: layout makes a great many.
    long measureCount = 0;

private:
    std::int64_t ByteAdvance(const FontRequest& font, unsigned char byte) const;

    int logPixelsY_;
};

// Watches font creation and deletion for its lifetime, appending to log when one is given.
class FontWatch : public GdiObserver {
public:
    explicit FontWatch(std::vector<DeviceCall>* log = nullptr);
    FontWatch(const FontWatch&) = delete;
    FontWatch& operator=(const FontWatch&) = delete;
    ~FontWatch() override;

    void FontCreated(HFONT font) override;
    void FontDeleted(HFONT font, bool selected) override;

    // Fonts created and not yet deleted.
    int LiveFonts() const { return static_cast<int>(created.size()) - deletedCount; }

    std::vector<HFONT> created;
    std::vector<FontRequest> createdSpecs;
    int deletedCount = 0;
    // Attempts to delete a font that was still selected somewhere.
    int selectedDeletions = 0;

private:
    std::vector<DeviceCall>* log_;
    GdiObserver* previous_;
};

// What a font handle asks for; the defaults for a null handle.
FontRequest SpecOf(HFONT font);
