#pragma once
// Multibyte C run-time string functions. The code page has one byte a character, so they work
// bytewise.

// Case-insensitive comparison with ASCII letters folded; negative, zero or positive as a sorts
// before, with or after b.
int _mbsicmp(const unsigned char* a, const unsigned char* b);
// First occurrence of sub in text, or null.
const unsigned char* _mbsstr(const unsigned char* text, const unsigned char* sub);
