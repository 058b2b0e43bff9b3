#pragma once

#include <string_view>

#include "platform/base/CString.h"

// The text without the characters that CString's TrimLeft and TrimRight remove at either end.
inline std::string_view Trimmed(std::string_view text)
{
    // None of the six stands above the space, and most text has a visible character at each end.
    if (!text.empty() && static_cast<unsigned char>(text.front()) > ' ' && static_cast<unsigned char>(text.back()) > ' ')
        return text;
    while (!text.empty() && IsTrimSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsTrimSpace(text.back()))
        text.remove_suffix(1);
    return text;
}
