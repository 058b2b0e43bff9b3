#pragma once
// Which code page markup is read in: Windows-1252, UTF-8, or chosen from the bytes themselves.

#include <string>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

enum class MarkupEncoding { Windows1252, Utf8, Auto };

// "windows-1252", "utf-8" or "auto"; false for anything else.
bool ParseMarkupEncoding(const std::string& name, MarkupEncoding& encoding);
// The code page to read markup in: Auto takes UTF-8 for text that starts with a byte order mark
// or is valid UTF-8 holding a byte above ASCII, Windows-1252 otherwise. In UTF-8 a leading byte
// order mark is no text, so *bomLength (may be null) tells how many bytes to skip.
UINT ChooseMarkupCodePage(MarkupEncoding encoding, const CString& markup, int* bomLength);
