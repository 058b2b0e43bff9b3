#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/gdi/GdiObjects.h"
#include "platform/resources/Resources.h"
#include "platform/window/Cursor.h"
#include "platform/window/IconHandle.h"
#include "platform/window/ModuleHandle.h"
#include "platform/window/PaintContext.h"
#include "platform/window/XpmImage.h"

namespace {

constexpr int kIconSize = 32;

GdkPixbuf* PixbufOf(const IconImageResource& resource)
{
    XpmImage image;
    if (!ParseXpm(resource.xpm, resource.lineCount, image))
        return nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, image.width, image.height);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int row = 0; row < image.height; ++row) {
        std::copy_n(image.rgba.begin() + row * image.width * 4, image.width * 4, pixels + row * stride);
    }
    return pixbuf;
}

}  // namespace

HICON LoadIconA(HINSTANCE instance, LPCSTR name)
{
    if (instance != AfxGetResourceHandle() || !IS_INTRESOURCE(name))
        return nullptr;
    const auto id = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(name));
    auto loaded = instance->icons.find(id);
    if (loaded != instance->icons.end())
        return loaded->second.get();
    const IconGroupResource* group = FindIconGroup(id);
    if (!group)
        return nullptr;
    auto icon = std::make_unique<HICON__>();
    icon->shared = true;
    for (int i = 0; i < group->imageCount; ++i) {
        if (GdkPixbuf* image = PixbufOf(group->images[i]))
            icon->images.push_back(image);
    }
    std::sort(icon->images.begin(), icon->images.end(), [](GdkPixbuf* a, GdkPixbuf* b) {
        return gdk_pixbuf_get_width(a) > gdk_pixbuf_get_width(b);
    });
    if (icon->images.empty())
        return nullptr;
    return (instance->icons[id] = std::move(icon)).get();
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
    cairo_t* cr = PaintContextOf(dc);
    if (!cr || !icon || icon->images.empty())
        return FALSE;
    GdkPixbuf* image = icon->images.front();
    for (GdkPixbuf* candidate : icon->images) {
        if (gdk_pixbuf_get_width(candidate) == kIconSize)
            image = candidate;
    }
    cairo_save(cr);
    gdk_cairo_set_source_pixbuf(cr, image, x + dc->origin.x, y + dc->origin.y);
    cairo_paint(cr);
    cairo_restore(cr);
    return TRUE;
}

int GetSystemMetrics(int index)
{
    return index == SM_CXICON || index == SM_CYICON ? kIconSize : 0;
}
