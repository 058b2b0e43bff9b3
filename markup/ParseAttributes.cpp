#include "markup/ParseAttributes.h"

#include "markup/Trimmed.h"

// Reads with a position into the text instead of cutting off what has been read, so a long
// tag costs time in proportion to its length.
bool NextAttribute(std::string_view text, std::size_t& pos, Attribute& attribute)
{
    const std::size_t equals = text.find('=', pos);
    if (equals == std::string_view::npos)
        return false;
    attribute.name = Trimmed(text.substr(pos, equals - pos));
    pos = equals + 1;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    attribute.value = std::string_view();
    if (pos < text.size() && text[pos] == '"') {
        const std::size_t close = text.find('"', pos + 1);
        if (close != std::string_view::npos) {
            attribute.value = text.substr(pos + 1, close - pos - 1);
            pos = close + 1;
        }
        // Unterminated: the value is empty and reading goes on from the opening mark.
    } else {
        const std::size_t blank = text.find(' ', pos);
        attribute.value = text.substr(pos, blank == std::string_view::npos ? std::string_view::npos : blank - pos);
        pos = blank == std::string_view::npos ? text.size() : blank + 1;
    }
    return true;
}
