#include "platform/text/BidiLevels.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <fribidi.h>

#include "platform/base/Utf8.h"

namespace {

struct Characters {
    std::vector<FriBidiChar> codes;
    // The character each byte belongs to.
    std::vector<int> ofByte;
};

Characters Decode(const char* text, int length)
{
    Characters out;
    out.codes.reserve(static_cast<size_t>(length));
    out.ofByte.resize(static_cast<size_t>(length));
    for (int i = 0; i < length;) {
        const Utf8Char ch = DecodeUtf8Char(text + i, static_cast<size_t>(length - i));
        std::fill_n(out.ofByte.begin() + i, ch.length, static_cast<int>(out.codes.size()));
        out.codes.push_back(ch.code);
        i += ch.length;
    }
    return out;
}

bool IsExplicitControl(FriBidiCharType type)
{
    switch (type) {
    case FRIBIDI_TYPE_LRE:
    case FRIBIDI_TYPE_RLE:
    case FRIBIDI_TYPE_LRO:
    case FRIBIDI_TYPE_RLO:
    case FRIBIDI_TYPE_PDF:
    case FRIBIDI_TYPE_LRI:
    case FRIBIDI_TYPE_RLI:
    case FRIBIDI_TYPE_FSI:
    case FRIBIDI_TYPE_PDI:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool HoldsRightToLeft(const char* text, int length)
{
    // Text is most often ASCII, eight bytes a step.
    int i = 0;
    for (std::uint64_t word = 0; i + 8 <= length; i += 8) {
        std::memcpy(&word, text + i, 8);
        if (word & 0x8080808080808080u)
            break;
    }
    // Without one, the last bytes too, in the eight that end the text.
    if (i + 8 > length && i < length && length >= 8) {
        std::uint64_t last = 0;
        std::memcpy(&last, text + length - 8, 8);
        if (!(last & 0x8080808080808080u))
            return false;
    }
    while (i < length) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const Utf8Char ch = DecodeUtf8Char(text + i, static_cast<size_t>(length - i));
        const FriBidiCharType type = fribidi_get_bidi_type(ch.code);
        if (FRIBIDI_IS_RTL(type) || FRIBIDI_IS_ARABIC(type) || IsExplicitControl(type))
            return true;
        i += ch.length;
    }
    return false;
}

TextDirection FirstStrongDirection(const char* text, int length)
{
    for (int i = 0; i < length;) {
        const Utf8Char ch = DecodeUtf8Char(text + i, static_cast<size_t>(length - i));
        const FriBidiCharType type = fribidi_get_bidi_type(ch.code);
        if (FRIBIDI_IS_LETTER(type))
            return FRIBIDI_IS_RTL(type) ? TextDirection::RightToLeft : TextDirection::LeftToRight;
        i += ch.length;
    }
    return TextDirection::Neutral;
}

void ResolveBidiLevels(const char* text, int length, bool rightToLeft, std::vector<unsigned char>& levels)
{
    levels.assign(static_cast<size_t>(std::max(length, 0)), rightToLeft ? 1 : 0);
    if (length <= 0)
        return;
    const Characters chars = Decode(text, length);
    const auto count = static_cast<FriBidiStrIndex>(chars.codes.size());
    std::vector<FriBidiCharType> types(chars.codes.size());
    std::vector<FriBidiBracketType> brackets(chars.codes.size());
    std::vector<FriBidiLevel> resolved(chars.codes.size());
    fribidi_get_bidi_types(chars.codes.data(), count, types.data());
    fribidi_get_bracket_types(chars.codes.data(), count, types.data(), brackets.data());
    FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &direction, resolved.data()) == 0)
        return;
    for (int i = 0; i < length; ++i)
        levels[static_cast<size_t>(i)] = static_cast<unsigned char>(resolved[static_cast<size_t>(chars.ofByte[static_cast<size_t>(i)])]);
}

// Rule L2: from the highest level down to the lowest odd one, every sequence of runs at that
// level or above is reversed.
std::vector<int> VisualOrder(const std::vector<unsigned char>& levels)
{
    std::vector<int> order(levels.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    if (levels.empty())
        return order;
    const unsigned char highest = *std::max_element(levels.begin(), levels.end());
    unsigned char lowestOdd = 255;
    for (unsigned char level : levels)
        if (level % 2)
            lowestOdd = std::min(lowestOdd, level);
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (size_t i = 0; i < order.size();) {
            if (levels[static_cast<size_t>(order[i])] < level) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < order.size() && levels[static_cast<size_t>(order[end])] >= level)
                ++end;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    }
    return order;
}
