#pragma once

#include <string_view>

#include "model/CTextStyle.h"
#include "platform/base/CObArray.h"
#include "platform/base/CString.h"

// Appends a piece with the entities of text decoded and copies of the style, the low 16 bits of
// the alignment and the link target. Returns false, appending nothing, when text is empty.
bool AddTextPiece(CObArray& pieces, std::string_view text, const CTextStyle& style, int alignment,
                  const CString& linkTarget);

// Replaces quot, lt, gt and amp spans ("&name;", any case) by their character and any other
// "&...;" span by nothing. An '&' made from "&amp;" starts the next span.
CString DecodeEntities(std::string_view text);
