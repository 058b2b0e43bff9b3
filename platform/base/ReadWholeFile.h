#pragma once
// Reading a document whole, from a file named by its path or from standard input.

#include <string>

#include "platform/base/CString.h"

// What a named file that is not a regular file (a FIFO, a device, a socket) is refused with.
constexpr const char kNotRegularFile[] = "not a regular file";

// Reads every byte of the regular file at path, or of standard input for "-", into bytes; at
// most kMaxMarkupBytes of them (see MarkupLimit.h). A named file is opened without waiting, so
// that a FIFO cannot hold the caller up, and anything but a regular file is refused before a
// byte is read; a folder gives "Is a directory". On failure returns false with the reason (the
// system's error text, kNotRegularFile or kMarkupTooLarge) and leaves bytes as it was.
bool ReadWholeFile(const std::string& path, CString& bytes, std::string& reason);
