#pragma once

#include "model/CPieceSink.h"
#include "model/CTextStyle.h"
#include "platform/base/CObArray.h"
#include "platform/base/CString.h"

// Appends to pieces the styled text pieces of markup, in reading order: CTextRun records with
// decoded text, or "\r\n" where a tag ends the line. The caller owns the pieces.
void SplitMarkup(const CString& markup, const CTextStyle& baseStyle, CObArray& pieces, int defaultAlignment);
// The same pieces handed to sink as they are read, so that it may be done with each before the
// next one is made.
void SplitMarkup(const CString& markup, const CTextStyle& baseStyle, CPieceSink& sink, int defaultAlignment);
