#pragma once
// Another process of the running program.

#include <string>

#include "platform/base/Win32Types.h"

// Starts the program itself again with fileName as its one file argument (after "--", so no
// name is taken for an option) and extraOption before it, unless empty. Does not wait.
BOOL StartNewInstance(const std::string& fileName, const std::string& extraOption = {});
