#include "model/RecentStyles.h"

#include <cstring>
#include <utility>

namespace {

std::uint64_t Bits(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::uint64_t PointSizeBits(const CTextStyle& style)
{
    return Bits(style.pointSize);
}

// Mixes every field but the face; equal styles have equal digests.
std::uint64_t Digest(const CTextStyle& style)
{
    const std::uint64_t flags = style.bold | style.italic << 8 | style.underline << 16 |
                                static_cast<std::uint64_t>(style.charSet) << 24 |
                                static_cast<std::uint64_t>(style.strikeOut) << 40;
    const std::uint64_t numbers = static_cast<std::uint64_t>(style.color) << 32 | static_cast<std::uint32_t>(style.htmlSize);
    std::uint64_t digest = PointSizeBits(style) ^ (numbers * 0x9E3779B97F4A7C15u) ^ (flags * 0xC2B2AE3D27D4EB4Fu);
    // Only HTML sets them: the digest of every other style stays as it was.
    if (style.highlight != CTextStyle::kNoHighlight || style.rise != 0)
        digest ^= (Bits(style.rise) ^ style.highlight) * 0x94D049BB133111EBu;
    digest ^= digest >> 29;
    digest *= 0xBF58476D1CE4E5B9u;
    return digest ^ (digest >> 32);
}

// Every field alike, the point size bit for bit: a shared record must be what each holder had.
bool SameStyle(const CTextStyle& a, const CTextStyle& b)
{
    return PointSizeBits(a) == PointSizeBits(b) && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline && a.charSet == b.charSet && a.color == b.color && a.htmlSize == b.htmlSize &&
           a.strikeOut == b.strikeOut && a.highlight == b.highlight && Bits(a.rise) == Bits(b.rise) && a.face == b.face;
}

}  // namespace

// An equal style standing first in its set is what the search would find, and the search would
// leave every set as it is.
const SharedStyle& RecentStyles::Share(const CTextStyle& style)
{
    if (last_ && SameStyle(*last_->style, style))
        return last_->style;
    const std::uint64_t digest = Digest(style);
    if (Kept* found = Find(style, digest)) {
        last_ = found;
        return found->style;
    }
    const SharedStyle& kept = Keep(SharedStyle(style), digest);
    last_ = &kept_[2 * (digest % kSets)];
    return kept;
}

void RecentStyles::Share(SharedStyle& style)
{
    const std::uint64_t digest = Digest(*style);
    if (const Kept* found = Find(*style, digest))
        style = found->style;
    else
        Keep(style, digest);
}

RecentStyles::Kept* RecentStyles::Find(const CTextStyle& style, std::uint64_t digest)
{
    Kept* set = &kept_[2 * (digest % kSets)];
    for (int way = 0; way < 2; ++way) {
        if (set[way].digest == digest && SameStyle(*set[way].style, style)) {
            if (way == 1) {
                std::swap(set[0].digest, set[1].digest);
                swap(set[0].style, set[1].style);
            }
            return &set[0];
        }
    }
    return nullptr;
}

const SharedStyle& RecentStyles::Keep(const SharedStyle& style, std::uint64_t digest)
{
    Kept* set = &kept_[2 * (digest % kSets)];
    set[1].digest = set[0].digest;
    swap(set[1].style, set[0].style);
    set[0].digest = digest;
    set[0].style = style;
    return set[0].style;
}
