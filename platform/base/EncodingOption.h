#pragma once
// The encoding asked for on a command line (--encoding): windows-1252, utf-8 or auto.

#include <string>

enum class EncodingChoice { Windows1252, Utf8, Auto };

// "windows-1252", "utf-8" or "auto"; false for anything else.
bool ParseEncodingChoice(const std::string& name, EncodingChoice& choice);
