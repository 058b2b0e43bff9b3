#pragma once
// Words and case-insensitive matching of Unicode text, by ICU: the word boundaries of UAX #29
// and Unicode case folding.

#include <string>
#include <utility>

// The word of the UTF-8 text that holds byte pos, [start, end) in bytes: between the word
// boundaries around it. A position at the end gives the last word.
std::pair<int, int> Utf8WordAt(const std::string& text, int pos);

// The simple case folding of each character, one character for one, so that positions in the
// folded text are those of the text.
std::u32string FoldCase(const std::u32string& text);
