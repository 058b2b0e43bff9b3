// render-png: lays markup out in a view of the given width and writes it as a PNG, the link
// under the optional point drawn hot; prints the document height and the number of runs.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include <orvanto/Document.h>

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 6) {
        std::cerr << "usage: render-png MARKUP_FILE PNG_FILE WIDTH [X Y]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "render-png: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream markup;
    markup << in.rdbuf();

    orvanto::Document document;
    document.SetMarkup(markup.str());
    const int width = std::atoi(argv[3]);
    // A view of no height: the document is as tall as its text, margins included.
    const int height = document.Layout(width, 0) + orvanto::kMargin;
    if (argc == 6)
        document.SetHotLinkAt(orvanto::Point{std::atoi(argv[4]), std::atoi(argv[5])});

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    document.Paint(cr, orvanto::Rect{0, 0, width, height});
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, argv[2]);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::cerr << "render-png: cannot write " << argv[2] << ": " << cairo_status_to_string(status) << "\n";
        return 1;
    }
    std::printf("height %d, runs %zu\n", document.Height(), document.Runs().size());
    return 0;
}
