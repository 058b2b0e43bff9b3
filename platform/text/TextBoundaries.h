#pragma once
// Where words and sentences of well-formed UTF-8 text start by the Unicode text segmentation
// (UAX #29), as ICU finds them, counted in characters (code points).

#include <string>
#include <vector>

// The start of each word: a segment of letters, digits, kana or ideographs; the blanks and signs
// between words start none.
std::vector<int> UnicodeWordStarts(const std::string& utf8);
// The start of each sentence, 0 for the first of a text that is not empty.
std::vector<int> UnicodeSentenceStarts(const std::string& utf8);
