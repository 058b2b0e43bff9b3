#include "gtk/MarkupDocument.h"

#include <cmath>
#include <string>

#include "orvanto/Document.h"

struct MarkupDocument {
    orvanto::Document document;
};

namespace {

// A target as GTK's strings must be: UTF-8, a broken sequence replaced.
gchar* ValidUtf8(const std::string& text)
{
    return g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
}

std::uint8_t Channel(double value)
{
    return static_cast<std::uint8_t>(std::lround(CLAMP(value, 0.0, 1.0) * 255));
}

}  // namespace

MarkupDocument* markup_document_new(void)
{
    return new MarkupDocument;
}

void markup_document_free(MarkupDocument* document)
{
    delete document;
}

void markup_document_set_markup(MarkupDocument* document, const gchar* utf8)
{
    document->document.SetMarkup(utf8 ? utf8 : "", orvanto::Encoding::Utf8);
}

int markup_document_layout(MarkupDocument* document, int width, int height, int dpi)
{
    return document->document.Layout(MAX(width, 0), MAX(height, 0), MAX(dpi, 1));
}

int markup_document_measure_height(MarkupDocument* document, int width, int dpi)
{
    return document->document.Layout(MAX(width, 0), 0, MAX(dpi, 1)) + orvanto::kMargin;
}

int markup_document_measure_width(MarkupDocument* document, int dpi)
{
    // Wide enough for any line a view would show unwrapped.
    constexpr int kUnbounded = 1 << 20;
    document->document.Layout(kUnbounded, 0, MAX(dpi, 1));
    int widest = 0;
    for (const orvanto::Run& run : document->document.Runs())
        widest = MAX(widest, run.rect.right);
    return widest + orvanto::kMargin;
}

void markup_document_paint(MarkupDocument* document, cairo_t* cr, const GdkRectangle* clip, const GdkRGBA* hot)
{
    const orvanto::Rect rect{clip->x, clip->y, clip->x + clip->width, clip->y + clip->height};
    document->document.Paint(cr, rect, orvanto::Color{Channel(hot->red), Channel(hot->green), Channel(hot->blue)});
}

gchar* markup_document_link_at(MarkupDocument* document, int x, int y)
{
    const std::optional<std::string> link = document->document.LinkAt(orvanto::Point{x, y});
    return link ? ValidUtf8(*link) : nullptr;
}

gboolean markup_document_set_hot(MarkupDocument* document, gboolean any, int x, int y, GdkRectangle* changed)
{
    const std::optional<orvanto::Rect> area =
        any ? document->document.SetHotLinkAt(orvanto::Point{x, y}) : document->document.ClearHotLink();
    if (!area)
        return FALSE;
    *changed = GdkRectangle{area->left, area->top, area->right - area->left, area->bottom - area->top};
    return TRUE;
}
