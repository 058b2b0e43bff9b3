#include "layout/TrimLastWord.h"

#include <gtest/gtest.h>

TEST(TrimLastWord, RemovesOneNonLetterOrTheLastWord)
{
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"hello world", "hello "},
        {"hello ", "hello"},
        {"abc", ""},
        {"page 12", "page 1"},
        {"end.", "end"},
        {"", ""},
        {" ", ""},
        {"a-b", "a-"},
        {"x  ", "x "},
        // Only ASCII letters make a word: a byte of 0x80 or above is a separator of its own.
        {"caf\xe9", "caf"},
        {"na\xefve", "na\xef"},
        {"tab\tZz", "tab\t"},
    };
    for (const Case& c : cases) {
        CString text(c.before);
        TrimLastWord(text);
        EXPECT_EQ(text, c.after) << '"' << c.before << '"';
    }
}
