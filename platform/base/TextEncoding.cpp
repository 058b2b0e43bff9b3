#include "platform/base/TextEncoding.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "platform/base/Cp1252.h"
#include "platform/base/Utf8.h"

namespace {

// The text as UTF-8 and, with offsets, where each of its byte positions stands in characters.
std::string Convert(TextEncoding encoding, const std::string& text, std::vector<int>* offsets)
{
    if (encoding == TextEncoding::Windows1252) {
        // A byte a character.
        if (offsets) {
            offsets->resize(text.size() + 1);
            std::iota(offsets->begin(), offsets->end(), 0);
        }
        return Cp1252ToUtf8(text);
    }
    if (offsets)
        offsets->assign(text.size() + 1, 0);
    std::string out;
    out.reserve(text.size());
    int characters = 0;
    for (size_t pos = 0; pos < text.size(); ++characters) {
        const Utf8Char ch = DecodeUtf8Char(text.data() + pos, text.size() - pos);
        const auto length = static_cast<size_t>(ch.length);
        if (ch.valid)
            out.append(text, pos, length);
        else
            out += "\xEF\xBF\xBD";
        if (offsets)
            std::fill_n(offsets->begin() + static_cast<std::ptrdiff_t>(pos), length, characters);
        pos += length;
    }
    if (offsets)
        offsets->back() = characters;
    return out;
}

}  // namespace

std::string ToUtf8(TextEncoding encoding, const std::string& text)
{
    return Convert(encoding, text, nullptr);
}

std::string ToUtf8(TextEncoding encoding, const std::string& text, std::vector<int>& characterOffsets)
{
    return Convert(encoding, text, &characterOffsets);
}

std::string ValidUtf8(const std::string& text)
{
    return Convert(TextEncoding::Utf8, text, nullptr);
}
