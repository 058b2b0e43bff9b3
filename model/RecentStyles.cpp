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

void RecentStyles::Share(SharedStyle& style)
{
    for (const SharedStyle& recent : kept_) {
        if (recent.Shares(style))
            return;
        if (SameStyle(*recent, *style)) {
            style = recent;
            return;
        }
    }
    if (kept_.size() < kKept) {
        kept_.push_back(style);
        return;
    }
    kept_[next_] = style;
    next_ = (next_ + 1) % kKept;
}
