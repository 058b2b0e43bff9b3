#pragma once
// The desktop's applications for a content type or a URI scheme, with this program's own entry
// left out: a link it was asked to open elsewhere must never come back to it as a second window.

#include <gio/gio.h>

// The default application for the content type or, when that is this program, the first other
// one that takes the type; null when there is none. The caller owns the result.
GAppInfo* HandlerForType(const char* contentType);
// The same for URIs of the scheme.
GAppInfo* HandlerForScheme(const char* scheme);
// Whether app is this program: its desktop entry, or an entry that runs the same executable.
bool IsThisProgram(GAppInfo* app);
