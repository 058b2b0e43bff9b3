#include "platform/device/PdfLink.h"

#include <cstdio>

void AddPdfLink(cairo_t* cr, const RECT& rect, const std::string& uri)
{
    // cairo reads the value between single quotes, with a backslash before a quote or backslash.
    std::string quoted;
    for (const char c : uri) {
        if (c == '\'' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    // cairo places a link's rectangle in the page's points, whatever the context's scale.
    double left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    cairo_user_to_device(cr, &left, &top);
    cairo_user_to_device(cr, &right, &bottom);
    char area[160];
    std::snprintf(area, sizeof area, "rect=[%.3f %.3f %.3f %.3f]", left, top, right - left, bottom - top);
    const std::string attributes = std::string(area) + " uri='" + quoted + "'";
    cairo_tag_begin(cr, CAIRO_TAG_LINK, attributes.c_str());
    cairo_tag_end(cr, CAIRO_TAG_LINK);
}
