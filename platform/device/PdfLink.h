#pragma once
// Links on a PDF page.

#include <string>

#include <cairo.h>

#include "platform/base/Win32Types.h"

// Makes rect, in cr's user space, a link to uri (UTF-8) on the page cr draws. Surfaces other
// than PDF ignore it.
void AddPdfLink(cairo_t* cr, const RECT& rect, const std::string& uri);
