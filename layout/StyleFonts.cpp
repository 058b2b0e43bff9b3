#include "layout/StyleFonts.h"

#include <utility>

#include "platform/gdi/Gdi.h"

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
    Kept* kept = Find(style);
    if (!kept)
        kept = &Make(style);
    CFont* font = kept->font.get();
    if (font == selected_)
        return;
    CFont* displaced = dc_->SelectObject(font);
    selected_ = font;
    metricsKnown_ = false;
    // A font that could not be made displaces nothing, and the device keeps the one it had.
    if (!displaced)
        return;
    if (!deviceFont_)
        deviceFont_ = displaced;
    if (!kept->measured) {
        GetTextMetricsA(dc_->m_hAttribDC, &kept->metrics);
        kept->measured = true;
    }
    metrics_ = kept->metrics;
    metricsKnown_ = true;
}

const TEXTMETRICA& StyleFonts::Metrics()
{
    if (!metricsKnown_) {
        metrics_ = TEXTMETRICA{};
        GetTextMetricsA(dc_->m_hAttribDC, &metrics_);
        metricsKnown_ = true;
    }
    return metrics_;
}

StyleFonts::Kept* StyleFonts::Find(const SharedStyle& style)
{
    // Pieces of one look mostly share one record.
    for (Kept& kept : kept_)
        if (kept.style.Shares(style))
            return &kept;
    for (Kept& kept : kept_)
        if (SameFont(*kept.style, *style))
            return &kept;
    return nullptr;
}

StyleFonts::Kept& StyleFonts::Make(const SharedStyle& style)
{
    if (kept_.size() >= kKept) {
        const auto oldest = kept_.begin() + (kept_.front().font.get() == selected_ ? 1 : 0);
        kept_.erase(oldest);
    }
    kept_.push_back(Kept{style, std::unique_ptr<CFont>(style->CreateStyleFont(dc_))});
    return kept_.back();
}

void StyleFonts::Release()
{
    // Deleted on the way out, even when selecting the device's font back throws.
    const std::vector<Kept> kept = std::move(kept_);
    kept_.clear();
    selected_ = nullptr;
    metricsKnown_ = false;
    if (deviceFont_)
        dc_->SelectObject(std::exchange(deviceFont_, nullptr));
}
