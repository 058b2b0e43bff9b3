#pragma once
// What the program keeps between runs: a key file under the user's configuration folder. A
// missing or broken file, or a missing or bad key, reads as nothing kept.

#include "platform/base/Win32Types.h"

// The window size kept under name; false when none is.
bool ReadSavedSize(const char* name, SIZE& size);
// Keeps the size under name, with the rest of the file as it was; false when it cannot be written.
bool SaveSize(const char* name, SIZE size);
