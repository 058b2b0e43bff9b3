#pragma once
// Conversion between the program's ANSI code page (Windows-1252) and the UTF-8 of the desktop.

#include <string>

std::string AnsiToUtf8(const std::string& ansi);
// Characters the code page cannot hold become '?', as the ANSI functions of Windows do.
std::string Utf8ToAnsi(const std::string& utf8);
