#pragma once

#include <string_view>

#include "model/CTextStyle.h"
#include "platform/base/CObArray.h"
#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

// What the reader knows between one tag and the next. It owns the saved font styles: they are
// deleted with it, however reading ends.
struct ReaderState {
    // At the start of a line, in baseStyle, aligned by the low 16 bits of baseAlignment, which is
    // also the default alignment.
    ReaderState(const CTextStyle& baseStyle, int baseAlignment);
    ReaderState(const ReaderState&) = delete;
    ReaderState& operator=(const ReaderState&) = delete;
    ~ReaderState();

    CTextStyle currentStyle;
    // A CTextStyle saved by each font tag still open, the innermost last.
    CObArray styleStack;
    short alignment;
    // What the end of a paragraph or of centred text goes back to.
    int defaultAlignment;
    // Empty outside a hyperlink.
    CString linkTarget;
    // No text stands on the line yet, so a paragraph tag ends no line.
    BYTE atLineStart = 1;
    // Set by a tag that ends the line; never cleared by ApplyTag.
    BYTE breakPending = 0;
};

// Gives the text between '<' and '>' its effect on the reader's state: the current style, the
// saved font styles, the alignment, the link target, and breakPending (only ever set to 1) when
// the tag ends the line. Unknown tags do nothing; white space around it does not count.
void ApplyTag(std::string_view text, ReaderState& state);
