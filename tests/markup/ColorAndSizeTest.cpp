#include "markup/ApplyFontSize.h"
#include "markup/ParseColorValue.h"

#include <climits>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

COLORREF Parse(const char* value, COLORREF before = 0x00ABCDEF)
{
    COLORREF color = before;
    ParseColorValue(value, color);
    return color;
}

CTextStyle Sized(std::initializer_list<const char*> values)
{
    CTextStyle style;
    for (const char* value : values)
        ApplyFontSize(value, style);
    return style;
}

}  // namespace

TEST(ParseColorValue, NamesAndHexValues)
{
    struct Case {
        const char* value;
        COLORREF color;
    };
    const Case cases[] = {
        {"Red", 0x000000FF},      {"red", 0x000000FF},        {"RED", 0x000000FF},
        {"navy", 0x00800000},     {"SaddleBrown", 0x0013458B}, {"Moccasin", 0x00B5E4FF},
        {"Khaki", 0x008CE6F0},    {"Gray", 0x00808080},       {"green", 0x00008000},
        {"Maroon", 0x00000080},   {"purple", 0x00800080},     {"aqua", 0x00FFFF00},
        {"cyan", 0x00FFFF00},     {"fuchsia", 0x00FF00FF},    {"magenta", 0x00FF00FF},
        {"AliceBlue", 0x00FFF8F0}, {"YellowGreen", 0x0032CD9A}, {"DarkSlateGray", 0x004F4F2F},
        {"LightGoldenrodYellow", 0x00D2FAFA}, {"sea", 0x00ABCDEF}, {"SeaGreen", 0x00578B2E},
        {"#FF8000", 0x000080FF},  {"#ff8000", 0x000080FF},    {"#FFF", 0x00FF0F00},
        {"#", 0x00000000},        {"#12", 0x00120000},        {"#12345", 0x00452301},
        {"#1234567", 0x00563412}, {"#GG0000", 0x00000000},    {"#1G0000", 0x00000010},
        {"#1 2345", 0x00452301},  {"#zzzzzz", 0x00000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.value), c.color) << c.value;
}

TEST(ParseColorValue, ValuesItDoesNotUnderstandLeaveTheColour)
{
    for (const char* value : {"grey", "Grey", "LightGrey", "darkgrey", "slategrey", " red", "red ", "rgb(0,0,255)",
                              "FF0000", "Dark", "Light", "x", "\xFF"})
        EXPECT_EQ(Parse(value), 0x00ABCDEFu) << value;
}

TEST(ParseColorValue, AllHundredFortyNames)
{
    // Each line of the table file: name, then the colour as #RRGGBB.
    std::ifstream table(COLOR_TABLE_FILE);
    ASSERT_TRUE(table) << COLOR_TABLE_FILE;
    int count = 0;
    std::string name, hex;
    while (table >> name >> hex) {
        ++count;
        const unsigned long rgb = std::stoul(hex.substr(1), nullptr, 16);
        const COLORREF expected = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
        EXPECT_EQ(Parse(name.c_str()), expected) << name;
    }
    EXPECT_EQ(count, 140);
}

TEST(ParseHexNumber, DigitsWeightsAndWrap)
{
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"", 0},      {"ff", 255},         {"FF", 255},          {" 1 ", 1},          {"1G", 16},
        {"G1", 1},    {"7fffffff", INT_MAX}, {"ffffffff", -1},   {"100000000", 0},    {"123456789", 0x23456789},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseHexNumber(c.text), c.value) << c.text;
}

TEST(ApplyFontSize, AbsoluteAndRelativeSizesFromTenPointSizeThree)
{
    struct Case {
        std::initializer_list<const char*> values;
        int size;
        double points;
    };
    const Case cases[] = {
        {{"1"}, 1, 6.25},    {{"2"}, 2, 8.0},      {{"4"}, 4, 11.25},   {{"5"}, 5, 15.0},
        {{"6"}, 6, 20.0},    {{"7"}, 7, 30.0},     {{"+2"}, 5, 15.0},   {{"-1"}, 2, 8.0},
        {{"0"}, 0, 10.0},    {{"abc"}, 0, 10.0},   {{"3pt"}, 0, 10.0},  {{"4 5"}, 0, 10.0},
        {{" 4 "}, 4, 11.25}, {{" +1"}, 1, 6.25},   {{"+"}, 3, 10.0},    {{"-"}, 3, 10.0},
        {{"+x"}, 3, 10.0},   {{"++1"}, 4, 11.25},  {{"+-1"}, 2, 8.0},   {{"-5"}, -2, 10.0},
        {{"-5", "+3"}, 1, 6.25}, {{"+1", "+1", "+1"}, 6, 20.0}, {{"\t4\t"}, 4, 11.25},
    };
    for (const Case& c : cases) {
        const CTextStyle style = Sized(c.values);
        EXPECT_EQ(style.htmlSize, c.size) << *c.values.begin();
        EXPECT_EQ(style.pointSize, c.points) << *c.values.begin();
    }
    EXPECT_DOUBLE_EQ(Sized({"8"}).pointSize, 8 * 0.42857142857142855 * 10);
    EXPECT_DOUBLE_EQ(Sized({"10"}).pointSize, 10 * 0.42857142857142855 * 10);
}

TEST(ApplyFontSize, SumsBeyondTheIntRangeSaturate)
{
    EXPECT_EQ(Sized({"2147483647", "+1"}).htmlSize, INT_MAX);
    EXPECT_EQ(Sized({"99999999999"}).htmlSize, INT_MAX);
    EXPECT_EQ(Sized({"-2147483648"}).htmlSize, 3 - INT_MAX);  // relative: 3 - ParseStrictInt
    EXPECT_EQ(Sized({"-2147483647", "-2147483647", "-9"}).htmlSize, INT_MIN);
    EXPECT_EQ(Sized({"2147483647", "+1"}).pointSize, HtmlSizeScale(INT_MAX) * 10.0);
}

TEST(ParseStrictInt, WholeTextOrZero)
{
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"42", 42},        {" \t42\t ", 42},    {"\n42", 42},          {"42\n", 0},        {"+7", 7},
        {"-7", -7},        {"4 5", 0},          {"", 0},               {"-", 0},           {"x1", 0},
        {"2147483648", INT_MAX}, {"-2147483649", INT_MIN}, {"00012", 12}, {"1e3", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseStrictInt(c.text), c.value) << c.text;
}

TEST(HtmlSizeScale, Table)
{
    EXPECT_EQ(HtmlSizeScale(INT_MIN), 1.0);
    EXPECT_EQ(HtmlSizeScale(0), 1.0);
    EXPECT_EQ(HtmlSizeScale(3), 1.0);
    EXPECT_EQ(HtmlSizeScale(8), 8 * 0.42857142857142855);
    EXPECT_EQ(HtmlSizeScale(INT_MAX), INT_MAX * 0.42857142857142855);
}
