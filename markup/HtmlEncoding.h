#pragma once

#include "markup/MarkupEncoding.h"
#include "platform/base/CString.h"
#include "platform/base/TextEncoding.h"

// The encoding to read an HTML document in. Auto takes, as browsers do, a byte order mark first,
// then the charset of a <meta charset> or <meta http-equiv content="...; charset=..."> in the
// first 1,024 bytes (UTF-8's labels, or Windows-1252's, ISO-8859-1 and US-ASCII among them), and
// then the auto rule of markup; the other choices are kept. *bomLength (may be null) tells how
// many bytes of byte order mark to skip.
TextEncoding ChooseHtmlEncoding(EncodingChoice choice, const CString& html, int* bomLength);
