#include "platform/window/Cursor.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/window/IconHandle.h"
#include "platform/window/ModuleHandle.h"
#include "platform/window/PointerDevice.h"

namespace {

// The cursor resource of the help program that is its hand.
constexpr WORD kHandCursorId = 106;

HICON__ arrow;
HCURSOR shown = nullptr;
PointerDevice* device = nullptr;

GdkDevice* DisplayPointer()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return nullptr;
    GdkSeat* seat = gdk_display_get_default_seat(display);
    return seat ? gdk_seat_get_pointer(seat) : nullptr;
}

GdkCursor* ThemeCursor(const char* name)
{
    GdkDisplay* display = gdk_display_get_default();
    return display ? gdk_cursor_new_from_name(display, name) : nullptr;
}

void ShowOnDisplay(HCURSOR cursor)
{
    GdkDevice* pointer = DisplayPointer();
    if (!pointer)
        return;
    if (GdkWindow* window = gdk_device_get_window_at_position(pointer, nullptr, nullptr))
        gdk_window_set_cursor(window, CursorOf(cursor));
}

}  // namespace

HICON__::~HICON__()
{
    if (cursor)
        g_object_unref(cursor);
    for (GdkPixbuf* image : images)
        g_object_unref(image);
}

HCURSOR ArrowCursor()
{
    if (arrow.cursorName.empty())
        arrow.cursorName = "default";
    return &arrow;
}

GdkCursor* CursorOf(HCURSOR cursor)
{
    // No cursor of its own: the window shows its parent's.
    if (!cursor)
        return nullptr;
    if (!cursor->cursor && !cursor->cursorName.empty())
        cursor->cursor = ThemeCursor(cursor->cursorName.c_str());
    return cursor->cursor;
}

// Keeps the cursor shown now over a window the pointer has just reached.
void ShowCurrentCursorOn(GdkWindow* window)
{
    if (!device && window)
        gdk_window_set_cursor(window, CursorOf(shown ? shown : ArrowCursor()));
}

PointerDevice* SetPointerDevice(PointerDevice* newDevice)
{
    std::swap(device, newDevice);
    return newDevice;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = shown ? shown : ArrowCursor();
    shown = cursor;
    if (device)
        device->Show(cursor);
    else
        ShowOnDisplay(cursor);
    return previous;
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    if (device) {
        *point = device->Position();
        return TRUE;
    }
    GdkDevice* pointer = DisplayPointer();
    if (!pointer)
        return FALSE;
    int x = 0;
    int y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    *point = POINT{x, y};
    return TRUE;
}

HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name)
{
    if (module != HelpProgramModule() || !IS_INTRESOURCE(name) ||
        reinterpret_cast<std::uintptr_t>(name) != kHandCursorId)
        return nullptr;
    GdkCursor* hand = ThemeCursor("pointer");
    if (!hand)
        hand = ThemeCursor("hand2");
    if (!hand)
        return nullptr;
    auto cursor = std::make_unique<HICON__>();
    cursor->cursor = hand;
    cursor->shared = true;
    module->cursors.push_back(std::move(cursor));
    return module->cursors.back().get();
}

HICON CopyIcon(HICON icon)
{
    if (!icon)
        return nullptr;
    auto* copy = new HICON__;
    copy->cursorName = icon->cursorName;
    if (icon->cursor)
        copy->cursor = static_cast<GdkCursor*>(g_object_ref(icon->cursor));
    for (GdkPixbuf* image : icon->images)
        copy->images.push_back(static_cast<GdkPixbuf*>(g_object_ref(image)));
    return copy;
}

BOOL DestroyCursor(HCURSOR cursor)
{
    if (!cursor || cursor->shared || cursor == &arrow)
        return FALSE;
    if (shown == cursor)
        shown = nullptr;
    delete cursor;
    return TRUE;
}
