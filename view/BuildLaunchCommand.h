#pragma once
// The command line that starts a registered program with a link target, and the form the target
// takes in it.

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"
#include "platform/shell/Shell.h"

// Size of the buffer the command line is built in, its terminating zero included.
constexpr int kLaunchCommandSize = 520;

// The target, with "./" in front when it begins with anything but an ASCII letter or digit,
// '/', '.' or '\\': the program then cannot take it for an option ("-x", "--x=y", "+cmd",
// "@file", a leading blank), and still finds the same relative path.
CString MakeTargetArgument(const char* target);

// command holds the program's open-command template on entry. The template is cut at its
// placeholder (a quoted "%1" is looked for first, then a bare %1; what follows it is dropped),
// and a blank and the target are appended, in the form MakeTargetArgument gives it, quoted
// where it holds blanks or quotes so that the program receives it as one argument and never as
// an option. Returns 0 when the command line is built; otherwise command is left as it was and
// the result is the launch error to report: SE_ERR_ASSOCINCOMPLETE when the cut template leaves
// a quote open (as "%1 without its closing quote does), which would take the target into one
// of the template's arguments, ERROR_BAD_LENGTH when the line would not fit kLaunchCommandSize
// bytes: the target is too long for it.
UINT BuildLaunchCommand(char* command, const char* target);
