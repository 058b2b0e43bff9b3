#pragma once

#include "model/CPieceSink.h"
#include "model/CTextStyle.h"
#include "platform/base/CString.h"

// Hands sink a piece: text with its entities decoded, the style, the low 16 bits of the alignment
// and the link target. Returns false, handing over nothing, when text is empty.
bool AddTextPiece(CPieceSink& sink, const CString& text, const CTextStyle& style, int alignment,
                  const CString& linkTarget);

// Replaces quot, lt, gt and amp spans ("&name;", any case) by their character and any other
// "&...;" span by nothing. An '&' made from "&amp;" starts the next span.
CString DecodeEntities(const CString& text);
