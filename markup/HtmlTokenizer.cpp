#include "markup/HtmlTokenizer.h"

#include <array>

namespace {

bool IsSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f';
}

bool IsLetter(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

char Lower(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool IsCapital(char ch)
{
    return static_cast<unsigned char>(ch - 'A') < 26;
}

// Names are read a byte at a time for every tag: a table answers in one load.
constexpr std::array<bool, 256> kEndsName = [] {
    std::array<bool, 256> ends{};
    for (const char ch : {' ', '\t', '\n', '\r', '\f', '/', '>'})
        ends[static_cast<unsigned char>(ch)] = true;
    return ends;
}();

bool EndsName(char ch)
{
    return kEndsName[static_cast<unsigned char>(ch)];
}

bool HasCapital(std::string_view name)
{
    for (const char ch : name) {
        if (IsCapital(ch))
            return true;
    }
    return false;
}

// Whether the element's content is raw text running to its end tag; references tells whether
// character references count in it. Names of other lengths are told apart without a call.
bool IsRawTextElement(std::string_view name, bool& references)
{
    using namespace std::string_view_literals;
    references = name == "title"sv || name == "textarea"sv;
    return references || name == "script"sv || name == "style"sv || name == "xmp"sv || name == "iframe"sv ||
           name == "noembed"sv || name == "noframes"sv || name == "plaintext"sv;
}

}  // namespace

const HtmlToken& HtmlTokenizer::Next()
{
    token_.attributes.clear();
    token_.selfClosing = false;
    token_.raw = false;
    if (!rawElement_.empty()) {
        ReadRawText();
        if (token_.type == HtmlToken::Text)
            return token_;
    }
    for (;;) {
        const std::size_t start = pos_;
        std::size_t search = pos_;
        bool skipped = false;
        while (!skipped && search < html_.size()) {
            const std::size_t lt = html_.find('<', search);
            if (lt == std::string_view::npos)
                break;
            if (lt > start) {
                // Text comes first; the tag is read on the next call.
                const std::size_t next = lt + 1;
                const char after = next < html_.size() ? html_[next] : '\0';
                if (IsLetter(after) || after == '/' || after == '!' || after == '?') {
                    token_.type = HtmlToken::Text;
                    token_.text = html_.substr(start, lt - start);
                    pos_ = lt;
                    return token_;
                }
                search = next;
                continue;
            }
            if (ReadMarkup(lt)) {
                if (token_.type != HtmlToken::End)
                    return token_;
                skipped = true;  // a comment or declaration: read on from after it
            } else {
                search = lt + 1;
            }
        }
        if (skipped)
            continue;
        token_.type = start < html_.size() ? HtmlToken::Text : HtmlToken::End;
        token_.text = html_.substr(start);
        pos_ = html_.size();
        return token_;
    }
}

// Sets token_ to a tag, or to End for markup that gives no token (pos_ then past it).
bool HtmlTokenizer::ReadMarkup(std::size_t lt)
{
    const std::size_t next = lt + 1;
    if (next >= html_.size())
        return false;
    const char after = html_[next];
    token_.type = HtmlToken::End;
    if (IsLetter(after)) {
        ReadStartTag(next);
        return true;
    }
    if (after == '/') {
        const std::size_t name = next + 1;
        if (name < html_.size() && IsLetter(html_[name])) {
            ReadEndTag(name);
        } else if (name < html_.size() && html_[name] == '>') {
            pos_ = name + 1;
        } else if (name < html_.size()) {
            SkipPast(name, '>');
        } else {
            return false;
        }
        return true;
    }
    if (after == '!') {
        if (html_.compare(next + 1, 2, "--") == 0) {
            const std::size_t body = next + 3;
            // "<!-->" and "<!--->" are whole comments.
            if (html_.compare(body, 1, ">") == 0) {
                pos_ = body + 1;
            } else if (html_.compare(body, 2, "->") == 0) {
                pos_ = body + 2;
            } else {
                const std::size_t close = html_.find("-->", body);
                pos_ = close == std::string_view::npos ? html_.size() : close + 3;
            }
        } else {
            SkipPast(next + 1, '>');
        }
        return true;
    }
    if (after == '?') {
        SkipPast(next + 1, '>');
        return true;
    }
    return false;
}

void HtmlTokenizer::SkipPast(std::size_t pos, char close)
{
    const std::size_t at = html_.find(close, pos);
    pos_ = at == std::string_view::npos ? html_.size() : at + 1;
}

void HtmlTokenizer::LowerNames()
{
    std::size_t capitals = HasCapital(token_.name) ? token_.name.size() : 0;
    for (const HtmlAttribute& attribute : token_.attributes)
        capitals += HasCapital(attribute.name) ? attribute.name.size() : 0;
    if (capitals > 0) {
        // Reserved first, so that the views taken of it stay valid.
        lowered_.clear();
        lowered_.reserve(capitals);
        const auto lower = [this](std::string_view& name) {
            if (!HasCapital(name))
                return;
            const std::size_t start = lowered_.size();
            for (const char ch : name)
                lowered_ += Lower(ch);
            name = std::string_view(lowered_).substr(start);
        };
        lower(token_.name);
        for (HtmlAttribute& attribute : token_.attributes)
            lower(attribute.name);
    }
    // The first of two attributes of one name counts.
    std::vector<HtmlAttribute>& attributes = token_.attributes;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        bool seen = false;
        for (std::size_t j = 0; j < kept && !seen; ++j)
            seen = attributes[j].name == attributes[i].name;
        if (!seen)
            attributes[kept++] = attributes[i];
    }
    attributes.resize(kept);
}

void HtmlTokenizer::ReadStartTag(std::size_t nameStart)
{
    std::size_t pos = nameStart;
    const std::size_t size = html_.size();
    bool capitals = false;
    for (; pos < size && !EndsName(html_[pos]); ++pos)
        capitals |= IsCapital(html_[pos]);
    token_.name = html_.substr(nameStart, pos - nameStart);
    for (;;) {
        while (pos < size && (IsSpace(html_[pos]) || html_[pos] == '/')) {
            token_.selfClosing = html_[pos] == '/';
            ++pos;
        }
        if (pos >= size) {
            pos_ = size;  // the end of the text cuts the tag: it is dropped
            return;
        }
        if (html_[pos] == '>')
            break;
        token_.selfClosing = false;
        HtmlAttribute attribute;
        // A name may start with '='.
        const std::size_t attributeStart = pos;
        capitals |= IsCapital(html_[pos++]);
        for (; pos < size && !EndsName(html_[pos]) && html_[pos] != '='; ++pos)
            capitals |= IsCapital(html_[pos]);
        attribute.name = html_.substr(attributeStart, pos - attributeStart);
        std::size_t after = pos;
        while (after < size && IsSpace(html_[after]))
            ++after;
        if (after < size && html_[after] == '=') {
            pos = after + 1;
            while (pos < size && IsSpace(html_[pos]))
                ++pos;
            if (pos < size && (html_[pos] == '"' || html_[pos] == '\'')) {
                const char quote = html_[pos];
                const std::size_t close = html_.find(quote, pos + 1);
                if (close == std::string_view::npos) {
                    pos_ = size;
                    return;
                }
                attribute.value = html_.substr(pos + 1, close - pos - 1);
                pos = close + 1;
            } else {
                const std::size_t valueStart = pos;
                while (pos < size && !IsSpace(html_[pos]) && html_[pos] != '>')
                    ++pos;
                attribute.value = html_.substr(valueStart, pos - valueStart);
            }
        }
        token_.attributes.push_back(attribute);
    }
    pos_ = pos + 1;
    token_.type = HtmlToken::StartTag;
    if (capitals || token_.attributes.size() > 1)
        LowerNames();
    bool references = false;
    if (IsRawTextElement(token_.name, references)) {
        rawElement_.assign(token_.name);
        rawReferences_ = references;
    }
}

void HtmlTokenizer::ReadEndTag(std::size_t nameStart)
{
    std::size_t pos = nameStart;
    bool capitals = false;
    for (; pos < html_.size() && !EndsName(html_[pos]); ++pos)
        capitals |= IsCapital(html_[pos]);
    token_.name = html_.substr(nameStart, pos - nameStart);
    if (capitals)
        LowerNames();
    const std::size_t close = html_.find('>', pos);
    if (close == std::string_view::npos) {
        pos_ = html_.size();
        return;
    }
    pos_ = close + 1;
    token_.type = HtmlToken::EndTag;
}

// The content ends at "</name" followed by a space, '/' or '>', any case; plaintext's never.
void HtmlTokenizer::ReadRawText()
{
    const std::size_t start = pos_;
    std::size_t end = html_.size();
    if (rawElement_ != "plaintext") {
        for (std::size_t at = html_.find("</", start); at != std::string_view::npos; at = html_.find("</", at + 2)) {
            const std::size_t name = at + 2;
            std::size_t i = 0;
            while (i < rawElement_.size() && name + i < html_.size() && Lower(html_[name + i]) == rawElement_[i])
                ++i;
            if (i == rawElement_.size() && name + i < html_.size() && EndsName(html_[name + i])) {
                end = at;
                break;
            }
        }
    }
    token_.raw = !rawReferences_;
    rawElement_.clear();
    pos_ = end;
    token_.type = end > start ? HtmlToken::Text : HtmlToken::End;
    token_.text = html_.substr(start, end - start);
}
