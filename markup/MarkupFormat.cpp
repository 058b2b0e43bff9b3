#include "markup/MarkupFormat.h"

#include <cctype>

namespace {

bool EndsWithFolded(const std::string& text, const char* ending)
{
    const std::string tail(ending);
    if (text.size() < tail.size())
        return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[text.size() - tail.size() + i]);
        if (std::tolower(ch) != tail[i])
            return false;
    }
    return true;
}

}  // namespace

bool ParseMarkupFormat(const std::string& name, MarkupFormat& format)
{
    if (name == "markup")
        format = MarkupFormat::Markup;
    else if (name == "html")
        format = MarkupFormat::Html;
    else
        return false;
    return true;
}

MarkupFormat FormatOfFileName(const std::string& fileName)
{
    return EndsWithFolded(fileName, ".html") || EndsWithFolded(fileName, ".htm") ? MarkupFormat::Html
                                                                                 : MarkupFormat::Markup;
}
