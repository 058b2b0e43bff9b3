#pragma once
// What a web browser is for, among the targets of links.

#include <string>

// A host name beginning with "www.", without blanks or control characters: an http address.
bool IsWebHostName(const std::string& target);

// Whether the UTF-8 target is of a kind a web browser is for: an http, https, ftp or file URI, a
// "www." host name, or the path of an existing document that the desktop's handler of web pages
// takes by its type. A file URI must name such a document too; whatever may run (an executable
// file, a script, a desktop entry) and every other scheme are not for a browser.
bool IsBrowserTarget(const std::string& target);
