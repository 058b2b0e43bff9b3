#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One attribute of a tag as written: the name in lower case, the value with its quotes removed
// and its character references not yet decoded. Both hold until the tokenizer's next token.
struct HtmlAttribute {
    std::string_view name;
    std::string_view value;
};

struct HtmlToken {
    enum Type { Text, StartTag, EndTag, End };

    Type type = End;
    // Text: the bytes as written; raw when they are the content of script, style and the like,
    // whose character references are no references.
    std::string_view text;
    bool raw = false;
    // Tags: the name in lower case, and a start tag's attributes.
    std::string_view name;
    std::vector<HtmlAttribute> attributes;
    bool selfClosing = false;

    // The value of the attribute named name (lower case), or null. Inline: the reader asks
    // several times for every tag, which mostly has no attributes.
    const std::string_view* Attribute(std::string_view wanted) const
    {
        for (const HtmlAttribute& attribute : attributes) {
            if (attribute.name == wanted)
                return &attribute.value;
        }
        return nullptr;
    }
};

// Splits HTML into text and tags as HTML's tokenizer does: comments, doctypes and processing
// instructions give nothing, a '<' that starts no tag is text, a tag that the end of the text
// cuts is dropped, and the content of script, style, xmp, iframe, noembed and noframes (raw) and
// of title and textarea (references decoded) runs to its own end tag; after plaintext
// everything is text. Time is linear in the text.
class HtmlTokenizer {
public:
    explicit HtmlTokenizer(std::string_view html) : html_(html) {}

    // The next token; End once the text is used up, and for ever after.
    const HtmlToken& Next();

private:
    // After '<' at pos: reads a tag or a markup declaration; false when '<' starts neither.
    bool ReadMarkup(std::size_t lt);
    void ReadStartTag(std::size_t nameStart);
    void ReadEndTag(std::size_t nameStart);
    // Reads the content of the raw-text element just opened, to its end tag.
    void ReadRawText();
    // Moves past the next '>' at or after pos, or to the end.
    void SkipPast(std::size_t pos, char close);
    // Points the token's names written with capitals at lower-case copies, then drops the second
    // of two attributes of one name.
    void LowerNames();

    std::string_view html_;
    std::size_t pos_ = 0;
    HtmlToken token_;
    // The element whose content runs to its end tag, empty for none; "plaintext" to the end.
    std::string rawElement_;
    bool rawReferences_ = false;
    // The lower-case names of a tag written with capitals; names written in lower case, as nearly
    // all are, are views of the text.
    std::string lowered_;
};
