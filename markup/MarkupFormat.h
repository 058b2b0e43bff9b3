#pragma once
// Which reader a document's bytes go to: the markup reader, or the HTML reader for the HTML
// files people have.

#include <string>

enum class MarkupFormat { Markup, Html };

// "markup" or "html"; false for anything else.
bool ParseMarkupFormat(const std::string& name, MarkupFormat& format);

// HTML for a file name ending in ".html" or ".htm", any case; markup otherwise, standard input
// ("-") too.
MarkupFormat FormatOfFileName(const std::string& fileName);
