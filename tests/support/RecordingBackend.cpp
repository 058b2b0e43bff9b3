#include "tests/support/RecordingBackend.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <new>

#include "platform/gdi/GdiObjects.h"

namespace {

constexpr int kDefaultEm = 16;
constexpr int kLargestEm = 1 << 20;

}  // namespace

FontRequest SpecOf(HFONT font)
{
    return font ? font->spec : FontRequest{};
}

int RecordingBackend::EmSize(const FontRequest& font)
{
    if (font.height == 0)
        return kDefaultEm;
    const std::int64_t em = font.height < 0 ? -static_cast<std::int64_t>(font.height) : font.height;
    return static_cast<int>(std::min<std::int64_t>(em, kLargestEm));
}

int RecordingBackend::Advance(const FontRequest& font)
{
    return (EmSize(font) + 1) / 2 + (font.weight >= 700 ? 1 : 0);
}

TEXTMETRICA RecordingBackend::Metrics(const FontRequest& font, TextEncoding /*encoding*/)
{
    ++measureCount;
    const int em = EmSize(font);
    TEXTMETRICA tm{};
    tm.tmAscent = em;
    tm.tmDescent = em / 5;
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmAveCharWidth = Advance(font);
    return tm;
}

std::int64_t RecordingBackend::ByteAdvance(const FontRequest& font, unsigned char byte) const
{
    const std::int64_t times = byteAdvances.empty() ? 1 : byteAdvances[byte];
    return times * Advance(font);
}

SIZE RecordingBackend::TextExtent(const FontRequest& font, TextEncoding encoding, const char* text, int length)
{
    if (!byteAdvances.empty())
        return TextExtentEx(font, encoding, text, length, -1, nullptr, nullptr);
    const LONG height = Metrics(font, encoding).tmHeight;
    const std::int64_t width = static_cast<std::int64_t>(std::max(length, 0)) * Advance(font);
    return SIZE{static_cast<LONG>(std::min<std::int64_t>(width, INT32_MAX)), height};
}

SIZE RecordingBackend::TextExtentEx(const FontRequest& font, TextEncoding encoding, const char* text, int length,
                                    int maxExtent, int* fit, int* dx)
{
    const LONG height = Metrics(font, encoding).tmHeight;
    std::int64_t width = 0;
    int fitted = 0;
    for (int i = 0; i < length; ++i) {
        width = std::min<std::int64_t>(width + ByteAdvance(font, static_cast<unsigned char>(text[i])), INT32_MAX);
        if (dx)
            dx[i] = static_cast<int>(width);
        if (width <= maxExtent && fitted == i)
            fitted = i + 1;
    }
    if (fit)
        *fit = fitted;
    return SIZE{static_cast<LONG>(width), height};
}

void RecordingBackend::DrawText(const FontRequest& font, TextEncoding /*encoding*/, COLORREF color, const char* text, int length,
                                POINT topLeft, const RECT& clip, bool /*rightToLeft*/)
{
    if (drawsBeforeFailure >= 0 && drawsBeforeFailure-- == 0)
        throw std::bad_alloc();
    DeviceCall call(DeviceCall::Draw);
    call.spec = font;
    call.color = color;
    call.text.assign(text, static_cast<size_t>(std::max(length, 0)));
    call.topLeft = topLeft;
    call.rect = clip;
    calls.push_back(call);
}

void RecordingBackend::FillRect(const RECT& rect, COLORREF color)
{
    DeviceCall call(DeviceCall::Fill);
    call.rect = rect;
    call.color = color;
    calls.push_back(call);
}

void RecordingBackend::FontSelected(HFONT font)
{
    DeviceCall call(DeviceCall::Select);
    call.font = font;
    call.spec = SpecOf(font);
    calls.push_back(call);
}

void RecordingBackend::TextColorSet(COLORREF color)
{
    DeviceCall call(DeviceCall::TextColor);
    call.color = color;
    calls.push_back(call);
}

void RecordingBackend::BkModeSet(int mode)
{
    DeviceCall call(DeviceCall::BkMode);
    call.mode = mode;
    calls.push_back(call);
}

std::vector<DeviceCall> RecordingBackend::Calls(DeviceCall::Kind kind) const
{
    std::vector<DeviceCall> result;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(result),
                 [kind](const DeviceCall& c) { return c.kind == kind; });
    return result;
}

FontWatch::FontWatch(std::vector<DeviceCall>* log) : log_(log), previous_(SetGdiObserver(this)) {}

FontWatch::~FontWatch()
{
    SetGdiObserver(previous_);
}

void FontWatch::FontCreated(HFONT font)
{
    created.push_back(font);
    createdSpecs.push_back(SpecOf(font));
    if (log_) {
        DeviceCall call(DeviceCall::FontCreated);
        call.font = font;
        call.spec = SpecOf(font);
        log_->push_back(call);
    }
}

void FontWatch::FontDeleted(HFONT font, bool selected)
{
    if (selected)
        ++selectedDeletions;
    else
        ++deletedCount;
    if (log_) {
        DeviceCall call(DeviceCall::FontDeleted);
        call.font = font;
        call.selected = selected;
        log_->push_back(call);
    }
}
