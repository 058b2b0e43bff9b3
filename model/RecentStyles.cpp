#include "model/RecentStyles.h"

#include <cstring>

namespace {

// Every field alike, the point size bit for bit: a shared record must be what each holder had.
bool SameStyle(const CTextStyle& a, const CTextStyle& b)
{
    return std::memcmp(&a.pointSize, &b.pointSize, sizeof a.pointSize) == 0 && a.bold == b.bold &&
           a.italic == b.italic && a.underline == b.underline && a.charSet == b.charSet && a.color == b.color &&
           a.htmlSize == b.htmlSize && a.face == b.face;
}

}  // namespace

const SharedStyle& RecentStyles::Share(const CTextStyle& style)
{
    if (!Bring(style))
        Keep(SharedStyle(style));
    return kept_.front();
}

void RecentStyles::Share(SharedStyle& style)
{
    if (Bring(*style))
        style = kept_.front();
    else
        Keep(style);
}

// Most text is in the look given out last, so it is found at once.
bool RecentStyles::Bring(const CTextStyle& style)
{
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        if (&*kept_[i] == &style || SameStyle(*kept_[i], style)) {
            for (; i > 0; --i)
                swap(kept_[i], kept_[i - 1]);
            return true;
        }
    }
    return false;
}

void RecentStyles::Keep(const SharedStyle& style)
{
    if (kept_.size() < kKept)
        kept_.push_back(style);
    else
        kept_.back() = style;
    for (std::size_t i = kept_.size() - 1; i > 0; --i)
        swap(kept_[i], kept_[i - 1]);
}
