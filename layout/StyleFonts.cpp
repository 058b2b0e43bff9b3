#include "layout/StyleFonts.h"

#include <utility>

namespace {

// Whether both styles make the same font: colour and size number make none of it.
bool SameFont(const CTextStyle& a, const CTextStyle& b)
{
    return a.pointSize == b.pointSize && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
           a.strikeOut == b.strikeOut && a.charSet == b.charSet && a.face == b.face;
}

}  // namespace

StyleFonts::~StyleFonts()
{
    try {
        Release();
    } catch (...) {
    }
}

void StyleFonts::Select(const SharedStyle& style)
{
    CFont* font = Find(style);
    if (!font)
        font = Make(style);
    if (font == selected_)
        return;
    CFont* displaced = dc_->SelectObject(font);
    // A font that could not be made displaces nothing.
    if (!deviceFont_)
        deviceFont_ = displaced;
    selected_ = font;
}

CFont* StyleFonts::Find(const SharedStyle& style)
{
    // Pieces of one look mostly share one record.
    for (const Kept& kept : kept_)
        if (kept.style.Shares(style))
            return kept.font.get();
    for (const Kept& kept : kept_)
        if (SameFont(*kept.style, *style))
            return kept.font.get();
    return nullptr;
}

CFont* StyleFonts::Make(const SharedStyle& style)
{
    if (kept_.size() >= kKept) {
        const auto oldest = kept_.begin() + (kept_.front().font.get() == selected_ ? 1 : 0);
        kept_.erase(oldest);
    }
    kept_.push_back(Kept{style, std::unique_ptr<CFont>(style->CreateStyleFont(dc_))});
    return kept_.back().font.get();
}

void StyleFonts::Release()
{
    // Deleted on the way out, even when selecting the device's font back throws.
    const std::vector<Kept> kept = std::move(kept_);
    kept_.clear();
    selected_ = nullptr;
    if (deviceFont_)
        dc_->SelectObject(std::exchange(deviceFont_, nullptr));
}
