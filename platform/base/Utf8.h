#pragma once
// Decoding UTF-8 the way Unicode recommends: a byte sequence that is not well formed gives one
// U+FFFD for each maximal subpart, the longest start of a well-formed sequence, or one byte.

#include <cstddef>
#include <string>

constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Utf8Char {
    char32_t code = 0;
    // Bytes taken, 1 to 4.
    int length = 1;
    // False for a maximal subpart, whose code is U+FFFD.
    bool valid = true;
};

// The character at text (available bytes, at least 1).
Utf8Char DecodeUtf8Char(const char* text, size_t available);
// The characters of text, decoded as DecodeUtf8Char does.
std::u32string DecodeUtf8(const std::string& text);
// Whether every byte of text belongs to a well-formed sequence.
bool IsValidUtf8(const char* text, size_t length);
// The start of the character holding byte pos of the first length bytes of text, which begin a
// character; pos itself when a character starts there or pos is length.
int Utf8CharacterStart(const char* text, int length, int pos);
