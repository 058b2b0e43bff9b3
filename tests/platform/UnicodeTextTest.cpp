// Unicode text: line break opportunities and clusters by ICU, levels and order by FriBidi.

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include "platform/text/BidiLevels.h"
#include "platform/text/LineBreakFinder.h"

namespace {

// Every position a line may end at, from the start.
std::vector<int> Breaks(LineBreakFinder& finder, const std::string& text)
{
    finder.SetText(text.data(), static_cast<int>(text.size()));
    std::vector<int> breaks;
    for (int at = static_cast<int>(text.size()); at > 0;) {
        at = finder.LastBreak(0, at);
        if (at < 0)
            break;
        breaks.insert(breaks.begin(), at);
        --at;
    }
    return breaks;
}

std::vector<int> Clusters(LineBreakFinder& finder, const std::string& text)
{
    finder.SetText(text.data(), static_cast<int>(text.size()));
    std::vector<int> ends;
    for (int at = 0; at < static_cast<int>(text.size());) {
        at = finder.NextClusterBoundary(at);
        ends.push_back(at);
    }
    return ends;
}

}  // namespace

TEST(LineBreakFinder, BreaksWhereUax14AllowsAndNowhereInsideWordsNumbersOrAddresses)
{
    LineBreakFinder finder;
    const struct {
        std::string text;
        std::vector<int> breaks;
    } cases[] = {
        {"Release Notes v2", {8, 14, 16}},
        {"cr\xC3\xAApes c\xC5\x93ur", {8, 13}},
        {"bugs.example.org", {16}},
        {"1,234.56 km", {9, 11}},
        // After a soft hyphen, and after a hyphen.
        {"hy\xC2\xADphen well-known", {4, 9, 14, 19}},
        // Between ideographs, but not before the full stop that closes them.
        {"\xE4\xB8\xAD\xE6\x96\x87\xE3\x80\x82", {3, 9}},
        // Thai has no spaces: words come from the dictionary.
        {"\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2", {12, 21}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Breaks(finder, c.text), c.breaks) << c.text;
}

TEST(LineBreakFinder, LastBreakLooksOnlyBetweenItsBounds)
{
    LineBreakFinder finder;
    const std::string text = "one two three";
    finder.SetText(text.data(), static_cast<int>(text.size()));
    EXPECT_EQ(finder.LastBreak(0, 9), 8);
    EXPECT_EQ(finder.LastBreak(0, 8), 8);
    EXPECT_EQ(finder.LastBreak(0, 7), 4);
    EXPECT_EQ(finder.LastBreak(4, 7), -1);
    EXPECT_EQ(finder.LastBreak(0, 3), -1);
    EXPECT_EQ(finder.LastBreak(8, 100), 13);
}

TEST(LineBreakFinder, ClustersKeepMarksFlagsEmojiSequencesAndSyllablesWhole)
{
    LineBreakFinder finder;
    const struct {
        std::string text;
        std::vector<int> ends;
    } cases[] = {
        // e and a combining acute; a family of four joined by ZWJ; a flag; a Hangul syllable in jamo.
        {"e\xCC\x81x", {3, 4}},
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6", {25}},
        {"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7!", {8, 9}},
        {"\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8", {9}},
        // Devanagari: a consonant with its vowel sign.
        {"\xE0\xA4\xB9\xE0\xA4\xBF", {6}},
        // Each maximal subpart of a broken sequence is a character of its own.
        {"a\xE2\x82z", {1, 3, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Clusters(finder, c.text), c.ends) << c.text;
    finder.SetText("e\xCC\x81x", 4);
    EXPECT_EQ(finder.LastClusterBoundary(0, 2), -1);
    EXPECT_EQ(finder.LastClusterBoundary(0, 3), 3);
}

// Text is looked at eight bytes a step, its end in the eight bytes that end it: a right-to-left
// letter is found at every place of texts of every length, a Latin one nowhere.
TEST(BidiLevels, RightToLeftIsFoundAnywhereInTheText)
{
    for (size_t length = 2; length <= 26; ++length) {
        for (size_t at = 0; at + 2 <= length; ++at) {
            for (const char* letter : {"\xD7\x90", "\xC3\xA9"}) {
                std::string text(length, 'a');
                text.replace(at, 2, letter);
                EXPECT_EQ(HoldsRightToLeft(text.data(), static_cast<int>(length)), letter[0] == '\xD7')
                    << length << " bytes, " << letter << " at " << at;
            }
        }
    }
}

TEST(BidiLevels, DirectionsLevelsAndVisualOrder)
{
    const std::string hebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";  // shalom
    EXPECT_FALSE(HoldsRightToLeft("caf\xC3\xA9 123", 8));
    EXPECT_TRUE(HoldsRightToLeft(hebrew.data(), static_cast<int>(hebrew.size())));
    EXPECT_TRUE(HoldsRightToLeft("\xE2\x80\xAE" "abc", 6));  // an override
    EXPECT_EQ(FirstStrongDirection("123 abc", 7), TextDirection::LeftToRight);
    const std::string mixed = "12 " + hebrew + " abc";
    EXPECT_EQ(FirstStrongDirection(mixed.data(), static_cast<int>(mixed.size())), TextDirection::RightToLeft);
    EXPECT_EQ(FirstStrongDirection("123 ...", 7), TextDirection::Neutral);

    // In a right-to-left paragraph, the number is left-to-right inside it and the Latin word too.
    const std::string line = hebrew + " 42 abc";
    std::vector<unsigned char> levels;
    ResolveBidiLevels(line.data(), static_cast<int>(line.size()), true, levels);
    ASSERT_EQ(levels.size(), line.size());
    EXPECT_EQ(levels[0], 1);
    EXPECT_EQ(levels[9], 2);   // '4'
    EXPECT_EQ(levels[12], 2);  // 'a'
    ResolveBidiLevels(line.data(), static_cast<int>(line.size()), false, levels);
    EXPECT_EQ(levels[0], 1);
    EXPECT_EQ(levels[12], 0);

    EXPECT_EQ(VisualOrder({0, 0, 0}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(VisualOrder({1, 1, 1}), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(VisualOrder({0, 1, 1, 0}), (std::vector<int>{0, 2, 1, 3}));
    EXPECT_EQ(VisualOrder({1, 2, 2, 1}), (std::vector<int>{3, 1, 2, 0}));
    EXPECT_EQ(VisualOrder({}), (std::vector<int>{}));
}

namespace {

// Where ICU's line iterator breaks in text, from the start: the reference for the shortcut the
// finder takes over plain ASCII words.
std::vector<bool> IcuBreaks(const std::string& text)
{
    std::vector<bool> breaks(text.size() + 1, false);
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    UBreakIterator* iterator = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
    ubrk_setUText(iterator, utext, &status);
    for (int at = ubrk_first(iterator); at != UBRK_DONE; at = ubrk_next(iterator))
        breaks[static_cast<size_t>(at)] = true;
    ubrk_close(iterator);
    utext_close(utext);
    return breaks;
}

}  // namespace

TEST(LineBreakFinder, PlainAsciiWordsBreakAsIcuBreaksThem)
{
    std::mt19937 random(14);
    const char alphabet[] = "abcXY09 (-.\"')[/";
    LineBreakFinder finder;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 24) + 1;
        for (int i = 0; i < length; ++i)
            text += random() % 3 ? alphabet[random() % 6] : alphabet[random() % (sizeof alphabet - 1)];
        const std::vector<bool> breaks = IcuBreaks(text);
        finder.SetText(text.data(), length);
        for (int limit = 1; limit <= length; ++limit) {
            int expected = -1;
            for (int at = limit; at > 0 && expected < 0; --at)
                if (breaks[static_cast<size_t>(at)])
                    expected = at;
            EXPECT_EQ(finder.LastBreak(0, limit), expected) << "'" << text << "' up to " << limit;
        }
    }
}
