#pragma once
// A desktop entry's Exec line as a command line of the Windows rules (platform/shell/CommandLine.h),
// the form the registry gives: the file and URL field codes %f %F %u %U become %1, %% becomes %,
// every other field code is dropped, and an argument that held nothing but dropped codes goes.
// Empty when exec cannot be read as arguments.

#include <string>

std::string ExecToCommandLine(const std::string& exec);
