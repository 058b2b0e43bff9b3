#pragma once
// Where characters start in text of the process's code page. In Windows-1252 every byte is one;
// in UTF-8 a character is a well-formed sequence or a maximal subpart of a broken one, and a
// line must never end inside one.

// The start of the character holding byte pos of the first length bytes of text, which begin
// a character; pos itself when a character starts there or pos is length.
int CharacterStart(const char* text, int length, int pos);
// The end of the character that starts at pos, which is before length.
int CharacterEnd(const char* text, int length, int pos);
