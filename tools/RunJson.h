#pragma once
// The one-line JSON form of pieces and runs that orvanto-render prints.

#include <string>

#include "model/CTextRun.h"
#include "platform/base/TextEncoding.h"

// Bytes 0x20 to 0x7E stand as themselves but for '"' and '\'; every other byte is \u00xx. In
// UTF-8 every other character is \uxxxx, or a surrogate pair above U+FFFF, and each maximal
// subpart of a broken sequence is \ufffd.
std::string JsonString(const CString& text, TextEncoding encoding);
// text, face, pointSize, bold, italic, underline, color, htmlSize, alignment, link, and strikeOut,
// highlight and rise where they are set; the strings read in encoding.
std::string PieceJson(const CTextRun& piece, TextEncoding encoding);
// The piece fields followed by rect, ascent, line and hot (and rule for a rule).
std::string RunJson(const CTextRun& run, TextEncoding encoding);
