#pragma once
// The height of a style's text: the step the line keys scroll by.

#include "model/CTextStyle.h"
#include "platform/gdi/CDC.h"

// The text height of style's font on dc; 0 when dc cannot measure.
int TextHeight(CDC* dc, const CTextStyle& style);
