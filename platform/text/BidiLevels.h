#pragma once
// The Unicode Bidirectional Algorithm (UAX #9) over UTF-8 text, by FriBidi: the direction of a
// paragraph, the embedding level of every byte of a line, and the order in which runs of one
// level each are shown. A sequence that is not well formed counts as one U+FFFD.

#include <vector>

enum class TextDirection { LeftToRight, RightToLeft, Neutral };

// Whether the text holds a right-to-left character or an explicit embedding, override or
// isolate; in a left-to-right paragraph text without any is left-to-right throughout.
bool HoldsRightToLeft(const char* text, int length);
// The direction of the text's first strong character; Neutral when it has none.
TextDirection FirstStrongDirection(const char* text, int length);
// The level of each byte of text laid out as one line of a paragraph of the given direction:
// even left-to-right, odd right-to-left.
void ResolveBidiLevels(const char* text, int length, bool rightToLeft, std::vector<unsigned char>& levels);
// The indices of runs of the given levels, in the reading order of a line, left to right on screen.
std::vector<int> VisualOrder(const std::vector<unsigned char>& levels);
