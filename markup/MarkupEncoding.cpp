#include "markup/MarkupEncoding.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/base/Utf8.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr int kByteOrderMarkLength = 3;

// Eight bytes a word, a block of eight words before each test: markup of megabytes is mostly
// ASCII and read to its end.
bool HasNonAscii(const CString& text)
{
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    constexpr std::size_t kBlock = 8 * sizeof(std::uint64_t);
    const char* bytes = text;
    const auto length = static_cast<std::size_t>(text.GetLength());
    std::size_t i = 0;
    for (; i + kBlock <= length; i += kBlock) {
        std::uint64_t words[8];
        std::memcpy(words, bytes + i, kBlock);
        std::uint64_t any = 0;
        for (std::uint64_t word : words)
            any |= word;
        if (any & kHighBits)
            return true;
    }
    for (; i < length; ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return true;
    }
    return false;
}

}  // namespace

TextEncoding ChooseMarkupEncoding(EncodingChoice choice, const CString& markup, int* bomLength)
{
    const bool bom = markup.GetLength() >= kByteOrderMarkLength &&
                     std::memcmp(static_cast<LPCSTR>(markup), kByteOrderMark, kByteOrderMarkLength) == 0;
    TextEncoding encoding = TextEncoding::Windows1252;
    if (choice == EncodingChoice::Utf8)
        encoding = TextEncoding::Utf8;
    else if (choice == EncodingChoice::Auto &&
             (bom || !HasNonAscii(markup) || IsValidUtf8(markup, static_cast<size_t>(markup.GetLength()))))
        encoding = TextEncoding::Utf8;
    if (bomLength)
        *bomLength = encoding == TextEncoding::Utf8 && bom ? kByteOrderMarkLength : 0;
    return encoding;
}

bool ParseEncodingChoice(const std::string& name, EncodingChoice& choice)
{
    if (name == "windows-1252")
        choice = EncodingChoice::Windows1252;
    else if (name == "utf-8")
        choice = EncodingChoice::Utf8;
    else if (name == "auto")
        choice = EncodingChoice::Auto;
    else
        return false;
    return true;
}
