#pragma once
// The encoding a document is read in: asked for on a command line (--encoding) or chosen from its
// bytes.

#include <string>

#include "platform/base/CString.h"
#include "platform/base/TextEncoding.h"

enum class EncodingChoice { Windows1252, Utf8, Auto };

// "windows-1252", "utf-8" or "auto"; false for anything else.
bool ParseEncodingChoice(const std::string& name, EncodingChoice& choice);

// The encoding to read markup in: Auto takes UTF-8 for text that starts with a byte order mark
// or is valid UTF-8 (plain ASCII too), Windows-1252 only for bytes that are not valid UTF-8. In UTF-8 a leading byte
// order mark is no text, so *bomLength (may be null) tells how many bytes to skip.
TextEncoding ChooseMarkupEncoding(EncodingChoice choice, const CString& markup, int* bomLength);
