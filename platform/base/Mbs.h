#pragma once
// Multibyte C run-time string functions. They work bytewise: in Windows-1252 every byte is a
// character, and in UTF-8 no character starts inside another and only ASCII letters fold.

// Case-insensitive comparison with ASCII letters folded; negative, zero or positive as a sorts
// before, with or after b.
int _mbsicmp(const unsigned char* a, const unsigned char* b);
// First occurrence of sub in text, or null.
const unsigned char* _mbsstr(const unsigned char* text, const unsigned char* sub);
