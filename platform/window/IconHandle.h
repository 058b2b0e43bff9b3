#pragma once
// Inside the window layer: what a cursor or icon handle holds.

#include <gtk/gtk.h>

#include <string>
#include <vector>

struct HICON__ {
    HICON__() = default;
    HICON__(const HICON__&) = delete;
    HICON__& operator=(const HICON__&) = delete;
    ~HICON__();

    // A cursor: the theme's cursor of that name, made once there is a display.
    std::string cursorName;
    GdkCursor* cursor = nullptr;
    // An icon: its images, largest first.
    std::vector<GdkPixbuf*> images;
    // Loaded icons are shared and live as long as the program.
    bool shared = false;
};

typedef HICON__* HICON;
typedef HICON HCURSOR;

// The cursor a window shows when the program has set none: the arrow.
HCURSOR ArrowCursor();
// The GdkCursor to show for the handle; null for the arrow where it cannot be made.
GdkCursor* CursorOf(HCURSOR cursor);
