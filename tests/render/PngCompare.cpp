// png-compare EXPECTED ACTUAL: exits 0 when both images have the same size and pixels, else
// says where they first differ and exits 1.

#include <cstdio>
#include <cstring>

#include <cairo.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: png-compare EXPECTED ACTUAL\n");
        return 2;
    }
    cairo_surface_t* images[2] = {cairo_image_surface_create_from_png(argv[1]),
                                  cairo_image_surface_create_from_png(argv[2])};
    int result = 0;
    for (int i = 0; i < 2; ++i) {
        if (cairo_surface_status(images[i]) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot read %s\n", argv[1 + i]);
            result = 1;
        }
    }
    const int width = cairo_image_surface_get_width(images[0]);
    const int height = cairo_image_surface_get_height(images[0]);
    if (result == 0 && (width != cairo_image_surface_get_width(images[1]) ||
                        height != cairo_image_surface_get_height(images[1]))) {
        std::fprintf(stderr, "sizes differ\n");
        result = 1;
    }
    for (int y = 0; result == 0 && y < height; ++y) {
        const auto* rows0 = cairo_image_surface_get_data(images[0]) + y * cairo_image_surface_get_stride(images[0]);
        const auto* rows1 = cairo_image_surface_get_data(images[1]) + y * cairo_image_surface_get_stride(images[1]);
        for (int x = 0; x < width; ++x) {
            if ((reinterpret_cast<const unsigned*>(rows0)[x] & 0xFFFFFF) !=
                (reinterpret_cast<const unsigned*>(rows1)[x] & 0xFFFFFF)) {
                std::fprintf(stderr, "first difference at (%d, %d)\n", x, y);
                result = 1;
                break;
            }
        }
    }
    for (cairo_surface_t* image : images)
        cairo_surface_destroy(image);
    return result;
}
