#pragma once
// The form in which a link target is handed to a started program.

#include "platform/base/CString.h"

// The target, with "./" in front when it begins with anything but an ASCII letter or digit,
// '/', '.' or '\\': the program then cannot take it for an option ("-x", "--x=y", "+cmd",
// "@file", a leading blank), and still finds the same relative path.
CString MakeTargetArgument(const char* target);
