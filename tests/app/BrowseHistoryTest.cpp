// Back and Forward through the documents a window showed, each with its scroll position.

#include <gtest/gtest.h>

#include "app/BrowseHistory.h"

namespace {

void ExpectEntry(const CBrowseHistory::Entry& entry, const char* name, LONG y)
{
    EXPECT_EQ(entry.fileName, CString(name));
    EXPECT_EQ(entry.scroll.y, y);
}

TEST(BrowseHistory, BackAndForwardReturnTheDocumentsWithWhereTheyWereLeft)
{
    CBrowseHistory history;
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_FALSE(history.CanGoForward());
    history.Leave("a", POINT{0, 120});
    history.Leave("b", POINT{0, 40});
    // Showing c now.
    ExpectEntry(history.Back("c", POINT{0, 7}), "b", 40);
    // Each step also files the document being left, with the scroll passed in the call. So b comes
    // back below at 41, not at the 40 it had from Leave, and c at 7.
    ExpectEntry(history.Back("b", POINT{0, 41}), "a", 120);
    EXPECT_FALSE(history.CanGoBack());
    ExpectEntry(history.Forward("a", POINT{0, 121}), "b", 41);
    ExpectEntry(history.Forward("b", POINT{0, 42}), "c", 7);
    EXPECT_FALSE(history.CanGoForward());
    ExpectEntry(history.Back("c", POINT{0, 8}), "b", 42);
}

TEST(BrowseHistory, FollowingALinkDropsWhatLayAhead)
{
    CBrowseHistory history;
    history.Leave("a", POINT{0, 0});
    // Going back from b puts b ahead, which gives the next Leave something to drop.
    history.Back("b", POINT{0, 0});
    ASSERT_TRUE(history.CanGoForward());
    history.Leave("a", POINT{0, 5});
    EXPECT_FALSE(history.CanGoForward());
    ExpectEntry(history.Back("d", POINT{0, 0}), "a", 5);
}

TEST(BrowseHistory, AStepWhoseDocumentCannotBeShownIsUndone)
{
    CBrowseHistory history;
    history.Leave("a", POINT{0, 10});
    const CBrowseHistory::Entry gone = history.Back("b", POINT{0, 20});
    // The undo takes the entry that Back returned, with true after a step back. Then a is behind
    // again at 10, and b, which stayed on show, is not left ahead.
    history.Undo(gone, true);
    EXPECT_FALSE(history.CanGoForward());
    ASSERT_TRUE(history.CanGoBack());
    ExpectEntry(history.Back("b", POINT{0, 20}), "a", 10);
}

}  // namespace
