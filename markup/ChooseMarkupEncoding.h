#pragma once

#include "platform/base/CString.h"
#include "platform/base/EncodingOption.h"
#include "platform/base/TextEncoding.h"

// The encoding to read markup in: Auto takes UTF-8 for text that starts with a byte order mark
// or is valid UTF-8 holding a byte above ASCII, Windows-1252 otherwise. In UTF-8 a leading byte
// order mark is no text, so *bomLength (may be null) tells how many bytes to skip.
TextEncoding ChooseMarkupEncoding(EncodingChoice choice, const CString& markup, int* bomLength);
