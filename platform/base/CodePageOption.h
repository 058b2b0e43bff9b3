#pragma once
// The code page asked for on a command line: --encoding=NAME or "--encoding NAME", NAME being
// windows-1252, utf-8 or auto. For the program it plays the part of the manifest on Windows.

#include <string>

enum class CodePageChoice { Windows1252, Utf8, Auto };

// "windows-1252", "utf-8" or "auto"; false for anything else.
bool ParseCodePageChoice(const std::string& name, CodePageChoice& choice);
// Sets the code page from the first --encoding among args (argv without the program name):
// utf-8 runs in UTF-8, windows-1252 keeps the default, and so does auto while no markup file is
// given to look at. False with a one-line reason for a value that is missing or names no code
// page.
bool ApplyCodePageOption(int argc, const char* const* args, std::string& error);
