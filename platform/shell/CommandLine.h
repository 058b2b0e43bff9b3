#pragma once
// Command lines by the Windows rules: blanks separate arguments, double quotes group, and
// backslashes escape a quote that follows them (2n backslashes and a quote give n backslashes
// and a grouping quote, 2n+1 give n backslashes and a literal quote); elsewhere backslashes are
// literal. Inside quotes, two quotes give one literal quote.

#include <string>
#include <vector>

std::vector<std::string> SplitCommandLine(const std::string& commandLine);
// The argument written so that SplitCommandLine gives it back as exactly one argument.
std::string QuoteCommandArgument(const std::string& argument);

// A desktop entry's Exec line as a command line of these rules, the form the registry gives: the
// file and URL field codes %f %F %u %U become %1, %% becomes %, every other field code is
// dropped, and an argument that held nothing but dropped codes goes. Empty when exec cannot be
// read as arguments.
std::string ExecToCommandLine(const std::string& exec);
