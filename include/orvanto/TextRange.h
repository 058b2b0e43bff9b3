#pragma once
// A stretch of a document's text as Document::Text() gives it.

namespace orvanto {

// [start, end) in characters of Document::Text(). A selection made backwards keeps start, where
// it was begun, past end, where it was moved to.
struct TextRange {
    int start = 0;
    int end = 0;
};

inline bool operator==(const TextRange& a, const TextRange& b)
{
    return a.start == b.start && a.end == b.end;
}

enum class Direction { Forward, Backward };

}  // namespace orvanto
