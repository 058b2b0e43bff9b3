// pango-peer PANGO_MARKUP_FILE PNG_FILE: lays out the whole document in one PangoLayout 800
// pixels wide, as orvanto-render's view of 810 x 610 pixels lays out its own, and paints the top
// of it to PNG. The file's first line is the layout's font; the rest is Pango markup, as
// pango-markup writes it.

#include <cstdio>
#include <string>

#include <cairo.h>
#include <pango/pangocairo.h>

#include "bench/PeerInput.h"
#include "bench/PeerPng.h"

namespace {

constexpr int kMargin = 5;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: pango-peer PANGO_MARKUP_FILE PNG_FILE\n");
        return 2;
    }
    std::string text;
    if (!ReadPeerFile(argv[1], text)) {
        std::fprintf(stderr, "pango-peer: cannot read %s\n", argv[1]);
        return 1;
    }
    const size_t newline = text.find('\n');
    const std::string fontName = text.substr(0, newline);
    const char* markup = newline == std::string::npos ? "" : text.c_str() + newline + 1;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPeerViewWidth, kPeerViewHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(fontName.c_str());
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_width(layout, (kPeerViewWidth - 2 * kMargin) * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    pango_layout_set_markup(layout, markup, -1);
    cairo_move_to(cr, kMargin, kMargin);
    pango_cairo_show_layout(cr, layout);
    cairo_surface_flush(surface);
    const bool written = WritePeerPng(argv[2], cairo_image_surface_get_data(surface), kPeerViewWidth, kPeerViewHeight,
                                      cairo_image_surface_get_stride(surface), 4);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    if (!written) {
        std::fprintf(stderr, "pango-peer: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
