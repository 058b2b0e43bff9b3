#pragma once
// The program's code page from its command line, as a manifest gives it on Windows:
// --encoding=utf-8 (or "--encoding utf-8") runs in UTF-8; windows-1252 keeps the default, and so
// does auto while no markup file is given to look at.

#include <string>

// Sets the code page from the first --encoding among args (argv without the program name);
// false with a one-line reason for a value that names no code page or is missing.
bool ApplyCodePageOption(int argc, const char* const* args, std::string& error);
