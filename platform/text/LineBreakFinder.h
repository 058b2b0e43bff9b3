#pragma once
// Where UTF-8 text may break: line break opportunities by the Unicode Line Breaking Algorithm
// (UAX #14) and grapheme cluster boundaries (UAX #29), as ICU finds them, with Thai, Lao, Khmer
// and Burmese words from ICU's dictionaries. Positions are byte offsets; a sequence that is not
// well formed counts as one U+FFFD. ICU's data is loaded when the first text is set.

#include <memory>

class LineBreakFinder {
public:
    LineBreakFinder();
    ~LineBreakFinder();
    LineBreakFinder(const LineBreakFinder&) = delete;
    LineBreakFinder& operator=(const LineBreakFinder&) = delete;

    // Looks at length bytes of text from now on; text must stay as it is while it is looked at.
    // Questions are answered from the text near the positions asked about.
    void SetText(const char* text, int length);
    // The last position above after and at most limit where a line may end, -1 for none; after
    // is where a line or the text starts. The end of the text is one; a line may end after a soft
    // hyphen.
    int LastBreak(int after, int limit);
    // The last cluster boundary above after (a boundary) and at most limit, -1 for none.
    int LastClusterBoundary(int after, int limit);
    // The first cluster boundary after pos, a boundary (the end of the text at most).
    int NextClusterBoundary(int pos);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
