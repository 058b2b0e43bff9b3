#include "platform/base/CObArray.h"
#include "platform/base/CStringArray.h"

#include <gtest/gtest.h>

namespace {

class Item : public CObject {
public:
    explicit Item(int v) : value(v) {}
    int value;
};

int ValueAt(const CObArray& a, int i)
{
    return static_cast<Item*>(a[i])->value;
}

}  // namespace

TEST(CObArray, GrowsInsertsRemovesAndEmpties)
{
    Item one(1), two(2), three(3), four(4);
    CObArray a;
    EXPECT_EQ(a.Add(&one), 0);
    a.SetAtGrow(a.GetSize(), &three);
    a.InsertAt(1, &two);
    a.InsertAt(3, &four);
    ASSERT_EQ(a.GetSize(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ValueAt(a, i), i + 1);
    a.RemoveAt(3);
    EXPECT_EQ(a.GetSize(), 3);
    a.SetAtGrow(5, &four);
    EXPECT_EQ(a.GetSize(), 6);
    EXPECT_EQ(a[4], nullptr);
    a.SetSize(0, -1);
    EXPECT_EQ(a.GetSize(), 0);
}

TEST(CStringArray, AddsInOrder)
{
    CStringArray a;
    EXPECT_EQ(a.Add("align"), 0);
    EXPECT_EQ(a.Add("align"), 1);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[1], "align");
}
