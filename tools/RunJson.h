#pragma once
// The one-line JSON form of pieces and runs that orvanto-render prints.

#include <string>

#include "model/CTextRun.h"

// Bytes 0x20 to 0x7E stand as themselves but for '"' and '\'; every other byte is \u00xx. In
// UTF-8 every other character is \uxxxx, or a surrogate pair above U+FFFF, and each maximal
// subpart of a broken sequence is \ufffd.
std::string JsonString(const CString& text);
// text, face, pointSize, bold, italic, underline, color, htmlSize, alignment, link.
std::string PieceJson(const CTextRun& piece);
// The piece fields followed by rect, ascent, line and hot.
std::string RunJson(const CTextRun& run);
