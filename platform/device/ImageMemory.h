#pragma once
// Image surfaces whose pixels are painted whole: from a megabyte on, in memory of huge pages
// where the system gives them, one fault for 2 MiB instead of one for each 4 KiB page (a view
// of 800 x 600 pixels took about 500 faults, on a virtual machine some 2 ms).

#include <cairo.h>

// A new image surface, as cairo_image_surface_create makes it; the caller destroys it.
cairo_surface_t* CreateImageSurface(cairo_format_t format, int width, int height);
