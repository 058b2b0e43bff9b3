#pragma once
// Windows-1252: every byte is one character.

#include <cstddef>
#include <string>

// The Unicode code point that the byte stands for; the five bytes Windows leaves unassigned in
// 0x80-0x9F stand for the C1 control of the same value.
char32_t Cp1252ToUnicode(unsigned char byte);

// The UTF-8 form of length bytes of Windows-1252 text.
std::string Cp1252ToUtf8(const char* text, size_t length);
std::string Cp1252ToUtf8(const std::string& text);
// Characters the code page cannot hold, and malformed UTF-8, become '?', as the ANSI functions
// of Windows do.
std::string Utf8ToCp1252(const std::string& utf8);
