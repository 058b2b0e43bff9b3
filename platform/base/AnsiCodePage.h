#pragma once
// The process's ANSI code page, the one every "A" function and every CString byte is in:
// Windows-1252 unless the process chose UTF-8, as a Windows program does in its manifest.

#include <string>
#include <vector>

#include "platform/base/Win32Types.h"

constexpr UINT CP_1252 = 1252;
constexpr UINT CP_UTF8 = 65001;

// Takes CP_1252 or CP_UTF8; anything else leaves the code page as it is and returns FALSE.
// Set it before any text is read: strings already made keep their bytes.
BOOL SetAnsiCodePage(UINT codePage);
// The calling thread's code page: its own when it set one, the process's otherwise.
UINT GetACP();
// A code page for the calling thread alone, over the process's, for a library whose documents
// on several threads each have their own; 0 gives the thread the process's again. Takes 0,
// CP_1252 or CP_UTF8; anything else leaves it as it is and returns FALSE.
BOOL SetThreadAnsiCodePage(UINT codePage);

// Text in the code page as UTF-8 for the toolkit, fontconfig and the file system; in UTF-8 a
// byte sequence that is not well formed becomes U+FFFD, so the result is always valid.
std::string AnsiToUtf8(const std::string& text);
// The same, with where each byte position of text (its end included) stands in characters of the
// result: every character of the code page is one, and so is each U+FFFD put for a broken
// sequence. For screen readers, who count characters where the engine counts bytes.
std::string AnsiToUtf8(const std::string& text, std::vector<int>& characterOffsets);
// UTF-8 as text in the code page; Windows-1252 holds '?' for what it lacks.
std::string Utf8ToAnsi(const std::string& utf8);
