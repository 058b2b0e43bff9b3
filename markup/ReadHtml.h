#pragma once

#include "model/CPieceSink.h"
#include "model/CTextStyle.h"
#include "platform/base/CString.h"
#include "platform/base/TextEncoding.h"

// The deepest the HTML reader nests open elements. A start tag past it keeps its line breaks
// and its text but not its look or its indent, so that a million nested lists or quotations
// cost time in proportion to their length and stay on the page.
constexpr int kMaxHtmlDepth = 256;

// Hands sink the pieces of an HTML document, its bytes in encoding, as browsers show it by
// default: white space collapsed (kept in pre), blocks on lines of their own spaced and indented
// with SetBlock, list markers, rules, links in blue and underlined, anchors for ids and <a name>,
// character references decoded (a character Windows-1252 lacks is '?'), and nothing of head,
// title, script, style, template, comments or declarations. Malformed HTML is never an error:
// it is read as HTML's parser reads the simple cases.
void ReadHtml(const CString& html, TextEncoding encoding, const CTextStyle& baseStyle, CPieceSink& sink,
              int defaultAlignment);

// The text of the document's first <title>, references decoded and white space collapsed, in
// encoding; empty for none.
CString HtmlTitle(const CString& html, TextEncoding encoding);
