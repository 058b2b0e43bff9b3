#pragma once
// The desktop's list of recently used files.

#include <string>

// Adds a local file, named relative to the working directory or absolutely.
void AddRecentFile(const std::string& fileName);
