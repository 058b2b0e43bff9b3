#include "markup/ParseAttributes.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs Parse(const char* text)
{
    Pairs pairs;
    Attribute attribute;
    for (std::size_t pos = 0; NextAttribute(text, pos, attribute);)
        pairs.emplace_back(std::string(attribute.name), std::string(attribute.value));
    return pairs;
}

}  // namespace

TEST(NextAttribute, PairsOfWellFormedAndMalformedText)
{
    struct Case {
        const char* text;
        Pairs pairs;
    };
    const Case cases[] = {
        {"", {}},
        {"align", {}},
        {"align=center", {{"align", "center"}}},
        {" align = center ", {{"align", "center"}}},
        {"href=page.htm?a=b", {{"href", "page.htm?a=b"}}},
        {"face=\"Times New Roman\" size=4", {{"face", "Times New Roman"}, {"size", "4"}}},
        {"size=\t4", {{"size", "\t4"}}},
        {"color=\"red\"size=2", {{"color", "red"}, {"size", "2"}}},
        {"=x", {{"", "x"}}},
        {"align=left align=right", {{"align", "left"}, {"align", "right"}}},
        {"bold size=3", {{"bold size", "3"}}},
        {"face=\"Arial size=4", {{"face", ""}, {"\"Arial size", "4"}}},
        {"face='Arial'", {{"face", "'Arial'"}}},
        {"face='Times New' size=4", {{"face", "'Times"}, {"New' size", "4"}}},
        {"size= face=x", {{"size", "face=x"}}},
        {"href=a&amp;b", {{"href", "a&amp;b"}}},
        {"href=\"a=b c\" x", {{"href", "a=b c"}}},
        {"\tname\r\n=value", {{"name", "value"}}},
        {"a=", {{"a", ""}}},
        {"a=\"\"", {{"a", ""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.text), c.pairs) << "text: " << c.text;
}
