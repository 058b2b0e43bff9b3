#pragma once

#include <string_view>

#include "model/CTextStyle.h"
#include "platform/base/CObArray.h"
#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

// Gives the text between '<' and '>' its effect on the reader's state: the current style, the
// saved font styles, the alignment, the link target, and breakPending (only ever set to 1) when
// the tag ends the line. Unknown tags do nothing; white space around it does not count.
void ApplyTag(std::string_view text, CTextStyle& currentStyle, CObArray& styleStack, BYTE& breakPending,
              short& alignment, int defaultAlignment, BYTE atLineStart, CString& linkTarget);
