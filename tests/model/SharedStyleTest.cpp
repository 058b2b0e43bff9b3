#include "model/RecentStyles.h"
#include "model/SharedStyle.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

TEST(SharedStyle, CopiesShareOneRecordUntilOneIsEdited)
{
    CTextStyle bold;
    bold.bold = 1;
    bold.face = "Arial";
    SharedStyle source(bold);
    SharedStyle copy(source);
    SharedStyle assigned;
    assigned = source;
    EXPECT_TRUE(copy.Shares(source));
    EXPECT_TRUE(assigned.Shares(source));
    EXPECT_EQ(copy->face, "Arial");

    copy.Edit().italic = 1;
    EXPECT_FALSE(copy.Shares(source));
    EXPECT_EQ(copy->bold, 1);
    EXPECT_EQ(source->italic, 0);
    EXPECT_EQ(assigned->italic, 0);

    // A holder alone with its record changes it in place.
    const CTextStyle* before = &*copy;
    copy.Edit().underline = 1;
    EXPECT_EQ(&*copy, before);
}

TEST(SharedStyle, DefaultHoldersShareTheDefaultStyleAndEditCopiesOfIt)
{
    SharedStyle a;
    const SharedStyle b;
    EXPECT_TRUE(a.Shares(b));
    EXPECT_EQ(b->face, "Times New Roman");
    EXPECT_EQ(b->pointSize, 10.0);
    a.Edit().color = 0x123456;
    EXPECT_EQ(b->color, 0u);
    EXPECT_EQ(SharedStyle()->color, 0u);
}

TEST(RecentStyles, EqualStylesShareARecordAndAnyDifferenceKeepsItsOwn)
{
    const std::vector<std::function<void(CTextStyle&)>> changes = {
        [](CTextStyle& s) { s.face = "Arial"; },  [](CTextStyle& s) { s.pointSize = 10.5; },
        [](CTextStyle& s) { s.pointSize = -0.0; }, [](CTextStyle& s) { s.bold = 1; },
        [](CTextStyle& s) { s.italic = 1; },      [](CTextStyle& s) { s.underline = 1; },
        [](CTextStyle& s) { s.charSet = 2; },     [](CTextStyle& s) { s.color = 1; },
        [](CTextStyle& s) { s.htmlSize = 4; },
    };
    CTextStyle base;
    base.pointSize = 0.0;
    RecentStyles recent;
    SharedStyle first(base);
    recent.Share(first);
    for (const auto& change : changes) {
        CTextStyle changed(base);
        change(changed);
        SharedStyle other(changed);
        recent.Share(other);
        EXPECT_FALSE(other.Shares(first));
    }
    // An equal style made on its own (a face spelt in a buffer of its own) takes the record.
    CTextStyle equal(base);
    equal.face = CString("Times New ") + "Roman";
    SharedStyle same(equal);
    recent.Share(same);
    EXPECT_TRUE(same.Shares(first));
    EXPECT_TRUE(recent.Share(equal).Shares(first));
    CTextStyle bold(base);
    bold.bold = 1;
    const SharedStyle made = recent.Share(bold);
    EXPECT_EQ(made->bold, 1);
    EXPECT_TRUE(recent.Share(bold).Shares(made));
    EXPECT_FALSE(made.Shares(first));
}

TEST(RecentStyles, TextAlternatingWithThePlainLookKeepsSharingHoweverManyLooksCome)
{
    RecentStyles recent;
    const CTextStyle plain;
    const SharedStyle first = recent.Share(plain);
    for (int size = 0; size < 1000; ++size) {
        CTextStyle style;
        style.htmlSize = size;
        style.pointSize = 1.0 + size;
        const SharedStyle made = recent.Share(style);
        EXPECT_EQ(made->htmlSize, size);
        EXPECT_EQ(made->pointSize, 1.0 + size);
        EXPECT_TRUE(recent.Share(style).Shares(made)) << size;
        EXPECT_TRUE(recent.Share(plain).Shares(first)) << size;
    }
}

// The style given out last may be pushed out of its place by styles kept through the other
// call: what is given out is always the style asked for.
TEST(RecentStyles, BothCallsTogetherGiveOutTheStyleAskedFor)
{
    RecentStyles recent;
    for (int size = 0; size < 500; ++size) {
        CTextStyle asked;
        asked.htmlSize = size % 7;
        asked.color = static_cast<COLORREF>(size % 5);
        const SharedStyle given = recent.Share(asked);
        EXPECT_EQ(given->htmlSize, asked.htmlSize) << size;
        EXPECT_EQ(given->color, asked.color) << size;
        EXPECT_TRUE(recent.Share(asked).Shares(given)) << size;

        CTextStyle kept;
        kept.htmlSize = 100 + size;
        SharedStyle held(kept);
        recent.Share(held);
        const SharedStyle again = recent.Share(asked);
        EXPECT_EQ(again->htmlSize, asked.htmlSize) << size;
        EXPECT_EQ(again->color, asked.color) << size;
        EXPECT_EQ(recent.Share(kept)->htmlSize, 100 + size) << size;
    }
}
