#pragma once
// Where characters start in text of an encoding. In Windows-1252 every byte is one; in UTF-8 a
// character is a well-formed sequence or a maximal subpart of a broken one, and a line must never
// end inside one.

#include "platform/base/TextEncoding.h"

// The start of the character holding byte pos of the first length bytes of text, which begin
// a character; pos itself when a character starts there or pos is length.
int CharacterStart(TextEncoding encoding, const char* text, int length, int pos);
// The end of the character that starts at pos, which is before length.
int CharacterEnd(TextEncoding encoding, const char* text, int length, int pos);
