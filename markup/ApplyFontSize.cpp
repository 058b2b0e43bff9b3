#include "markup/ApplyFontSize.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

int Saturate(std::int64_t value)
{
    return static_cast<int>(value < kIntMin ? kIntMin : (value > kIntMax ? kIntMax : value));
}

bool IsBlankOrTab(char ch)
{
    return ch == ' ' || ch == '\t';
}

// White space as strtol skips it in the C locale; GTK sets the user's locale, so the library
// call would not be the same everywhere.
bool IsCSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

}  // namespace

int ParseStrictInt(std::string_view text)
{
    const std::size_t length = text.size();
    std::size_t pos = 0;
    while (pos < length && IsCSpace(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < length && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t digitsStart = pos;
    std::int64_t magnitude = 0;
    for (; pos < length && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        if (magnitude <= kIntMax)
            magnitude = magnitude * 10 + (text[pos] - '0');
    }
    if (pos == digitsStart)
        return 0;
    while (pos < length && IsBlankOrTab(text[pos]))
        ++pos;
    if (pos < length)
        return 0;
    return Saturate(negative ? -magnitude : magnitude);
}

double HtmlSizeScale(int htmlSize)
{
    static constexpr double kFactors[] = {0.625, 0.8, 1.0, 1.125, 1.5, 2.0, 3.0};
    if (htmlSize <= 0)
        return 1.0;
    if (htmlSize <= 7)
        return kFactors[htmlSize - 1];
    return htmlSize * 0.42857142857142855;
}

void ApplyFontSize(std::string_view value, CTextStyle& style)
{
    const int oldSize = style.htmlSize;
    const char sign = value.empty() ? '\0' : value.front();
    int newSize;
    if (sign == '+')
        newSize = Saturate(std::int64_t{oldSize} + ParseStrictInt(value.substr(1)));
    else if (sign == '-')
        newSize = Saturate(std::int64_t{oldSize} - ParseStrictInt(value.substr(1)));
    else
        newSize = ParseStrictInt(value);
    style.htmlSize = newSize;
    const double base = style.pointSize / HtmlSizeScale(oldSize);
    style.pointSize = HtmlSizeScale(newSize) * base;
}
