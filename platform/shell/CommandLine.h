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
