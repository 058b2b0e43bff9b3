#pragma once

#include <cstddef>

#include "model/CPieceSink.h"
#include "model/CTextStyle.h"
#include "platform/base/CString.h"

// Hands sink a piece of the count bytes of source from first, entities decoded, with the style,
// the low 16 bits of the alignment and the link target. Returns false, handing over nothing,
// when count is 0.
bool AddTextPiece(CPieceSink& sink, const CString& source, std::size_t first, std::size_t count,
                  const CTextStyle& style, int alignment, const CString& linkTarget);

// The count bytes of source from first with quot, lt, gt and amp spans ("&name;", any case)
// replaced by their character and any other "&...;" span by nothing. An '&' made from "&amp;"
// starts the next span. All of source without an entity shares source's buffer.
CString DecodeEntities(const CString& source, std::size_t first, std::size_t count);
