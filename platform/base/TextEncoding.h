#pragma once
// How a document's bytes are read: Windows-1252, a byte a character, or UTF-8. The encoding
// belongs to the document and travels with its text to whatever measures, draws or shows it.
// Everything else handed to the platform (window captions, menus, file names, commands) is UTF-8.

#include <string>
#include <vector>

enum class TextEncoding { Windows1252, Utf8 };

// Text of the encoding as UTF-8; in UTF-8 a byte sequence that is not well formed becomes U+FFFD,
// so the result is always valid.
std::string ToUtf8(TextEncoding encoding, const std::string& text);
// The same, with where each byte position of text (its end included) stands in characters of the
// result: every character of Windows-1252 is one, and so is each U+FFFD put for a broken
// sequence. For screen readers, who count characters where the engine counts bytes.
std::string ToUtf8(TextEncoding encoding, const std::string& text, std::vector<int>& characterOffsets);
// UTF-8 as it is where well formed, with U+FFFD for each broken sequence.
std::string ValidUtf8(const std::string& text);
