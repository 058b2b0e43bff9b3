#pragma once
// The code page asked for on a command line (--encoding): windows-1252, utf-8 or auto. For the
// program it plays the part of the manifest on Windows.

#include <string>

enum class CodePageChoice { Windows1252, Utf8, Auto };

// "windows-1252", "utf-8" or "auto"; false for anything else.
bool ParseCodePageChoice(const std::string& name, CodePageChoice& choice);
