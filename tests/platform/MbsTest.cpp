#include "platform/base/Mbs.h"

#include <gtest/gtest.h>

namespace {

const unsigned char* U(const char* s)
{
    return reinterpret_cast<const unsigned char*>(s);
}

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

}  // namespace

TEST(Mbs, IcmpSignOrdersStringsCaseInsensitively)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"Red", "red", 0},   {"RED", "rEd", 0},     {"", "", 0},          {"a", "", 1},
        {"", "a", -1},       {"Light", "Lime", -1}, {"Sea", "Salmon", 1}, {"[", "a", -1},  // '[' < 'a' once folded
        {"Z", "a", 1},       {"\xE9", "e", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sign(_mbsicmp(U(c.a), U(c.b))), c.sign) << c.a << " vs " << c.b;
}

TEST(Mbs, StrFindsFirstOccurrence)
{
    const unsigned char* text = U("a \"%1\" %1");
    EXPECT_EQ(_mbsstr(text, U("%1")), text + 3);
    EXPECT_EQ(_mbsstr(text, U("\"%1\"")), text + 2);
    EXPECT_EQ(_mbsstr(text, U("%2")), nullptr);
}
