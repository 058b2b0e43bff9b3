#include "markup/HtmlEncoding.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "markup/HtmlTokenizer.h"

namespace {

constexpr std::size_t kPrescanBytes = 1024;

std::string Label(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    std::string label(text);
    for (char& ch : label)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return label;
}

// The encodings a label of the Encoding Standard names, of those the engine reads.
std::optional<TextEncoding> EncodingOfLabel(std::string_view text)
{
    const std::string label = Label(text);
    for (const char* name : {"utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "x-unicode20utf8"}) {
        if (label == name)
            return TextEncoding::Utf8;
    }
    for (const char* name : {"windows-1252", "ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819",
                             "iso-8859-1", "iso-ir-100", "iso8859-1", "iso88591", "iso_8859-1", "iso_8859-1:1987",
                             "l1", "latin1", "us-ascii", "x-cp1252"}) {
        if (label == name)
            return TextEncoding::Windows1252;
    }
    return std::nullopt;
}

// The value after "charset=" in a content attribute, quoted or up to ';' or a space.
std::optional<TextEncoding> CharsetOfContent(std::string_view content)
{
    const std::string lower = Label(content);
    const std::size_t at = lower.find("charset");
    if (at == std::string::npos)
        return std::nullopt;
    std::size_t pos = at + 7;
    while (pos < lower.size() && std::isspace(static_cast<unsigned char>(lower[pos])))
        ++pos;
    if (pos >= lower.size() || lower[pos] != '=')
        return std::nullopt;
    ++pos;
    while (pos < lower.size() && std::isspace(static_cast<unsigned char>(lower[pos])))
        ++pos;
    if (pos < lower.size() && (lower[pos] == '"' || lower[pos] == '\'')) {
        const std::size_t close = lower.find(lower[pos], pos + 1);
        if (close == std::string::npos)
            return std::nullopt;
        return EncodingOfLabel(std::string_view(lower).substr(pos + 1, close - pos - 1));
    }
    const std::size_t end = lower.find_first_of("; \t\n\r\f", pos);
    return EncodingOfLabel(std::string_view(lower).substr(pos, end == std::string::npos ? end : end - pos));
}

std::optional<TextEncoding> MetaCharset(const CString& html)
{
    const std::size_t length = std::min<std::size_t>(kPrescanBytes, static_cast<std::size_t>(html.GetLength()));
    HtmlTokenizer tokens(std::string_view(html, length));
    for (const HtmlToken* token = &tokens.Next(); token->type != HtmlToken::End; token = &tokens.Next()) {
        if (token->type != HtmlToken::StartTag || token->name != "meta")
            continue;
        if (const std::string_view* charset = token->Attribute("charset"))
            return EncodingOfLabel(*charset);
        const std::string_view* equiv = token->Attribute("http-equiv");
        const std::string_view* content = token->Attribute("content");
        if (equiv && content && Label(*equiv) == "content-type") {
            if (std::optional<TextEncoding> encoding = CharsetOfContent(*content))
                return encoding;
        }
    }
    return std::nullopt;
}

}  // namespace

TextEncoding ChooseHtmlEncoding(EncodingChoice choice, const CString& html, int* bomLength)
{
    const bool bom = html.GetLength() >= 3 && html.Left(3) == "\xEF\xBB\xBF";
    if (choice == EncodingChoice::Auto && !bom) {
        if (const std::optional<TextEncoding> declared = MetaCharset(html)) {
            if (bomLength)
                *bomLength = 0;
            return *declared;
        }
    }
    return ChooseMarkupEncoding(choice, html, bomLength);
}
