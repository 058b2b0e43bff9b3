#include "platform/base/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, BytesMapToTheirCodePoints)
{
    const struct {
        unsigned char byte;
        char32_t code;
    } cases[] = {
        {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F},
        {0x80, 0x20AC}, {0x82, 0x201A}, {0x85, 0x2026}, {0x8A, 0x0160}, {0x8C, 0x0152},
        {0x8E, 0x017D}, {0x91, 0x2018}, {0x93, 0x201C}, {0x96, 0x2013}, {0x97, 0x2014},
        {0x99, 0x2122}, {0x9C, 0x0153}, {0x9F, 0x0178},
        // unassigned in Windows-1252: the C1 control of the same value
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
        {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp1252ToUnicode(c.byte), c.code) << "byte " << int{c.byte};
}

TEST(Cp1252, ConvertsToUtf8ByteForByte)
{
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"plain ASCII", "plain ASCII"},
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x80 5", "\xE2\x82\xAC 5"},
        {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"\x81\x9D", "\xC2\x81\xC2\x9D"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"\xFF", "\xC3\xBF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp1252ToUtf8(c.in), c.out);
    EXPECT_EQ(Cp1252ToUtf8("\x80tail", 1), "\xE2\x82\xAC");
    EXPECT_EQ(Cp1252ToUtf8(nullptr, 4), "");
}
