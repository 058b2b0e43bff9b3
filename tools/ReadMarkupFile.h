#pragma once

#include <string>

#include "platform/base/CString.h"

// Reads every byte of the file, or of standard input for "-". On failure returns false with
// the reason (the system's error text, or that the markup is larger than the engine takes).
bool ReadMarkupFile(const std::string& path, CString& markup, std::string& reason);
