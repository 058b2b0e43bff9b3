// Painting on a caller's cairo context through the public interface.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include <orvanto/Document.h>

namespace {

using orvanto::Document;
using orvanto::Rect;

// A white image the size of the view.
class Canvas {
public:
    Canvas(int width, int height)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy),
          cr_(cairo_create(surface_.get()), cairo_destroy)
    {
        cairo_set_source_rgb(cr_.get(), 1, 1, 1);
        cairo_paint(cr_.get());
    }

    cairo_t* Context() const { return cr_.get(); }

    // Pixels in rect whose colour passes the test on red, green and blue.
    template <typename Test>
    int Count(const Rect& rect, Test test) const
    {
        cairo_surface_flush(surface_.get());
        const unsigned char* data = cairo_image_surface_get_data(surface_.get());
        const int stride = cairo_image_surface_get_stride(surface_.get());
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) {
                std::uint32_t pixel = 0;
                std::memcpy(&pixel, data + y * stride + x * 4, 4);
                count += test((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF) ? 1 : 0;
            }
        return count;
    }

private:
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr_;
};

bool IsRed(unsigned r, unsigned g, unsigned b)
{
    return r > 200 && g < 80 && b < 80;
}

bool IsInk(unsigned r, unsigned g, unsigned b)
{
    return r + g + b < 3 * 200;
}

Rect Everything()
{
    return Rect{0, 0, 400, 100};
}

TEST(PaintTest, TheHotLinkIsPaintedInTheHotColourAndOnlyIt)
{
    Document document;
    document.SetMarkup("<a href=x>link</a> <a href=y>other</a>");
    document.Layout(400, 100);
    const auto runs = document.Runs();
    const Rect link = runs.at(0).rect;
    const Rect other = runs.at(2).rect;

    Canvas cold(400, 100);
    document.Paint(cold.Context(), Everything());
    EXPECT_GT(cold.Count(link, IsInk), 0);
    EXPECT_EQ(cold.Count(Everything(), IsRed), 0);

    document.SetHotLinkAt(orvanto::Point{link.left + 1, link.top + 1});
    Canvas hot(400, 100);
    document.Paint(hot.Context(), Everything());
    EXPECT_GT(hot.Count(link, IsRed), 0);
    EXPECT_EQ(hot.Count(other, IsRed), 0);

    Canvas blue(400, 100);
    document.Paint(blue.Context(), Everything(), orvanto::Color{0, 0, 255});
    EXPECT_EQ(blue.Count(link, IsRed), 0);
    EXPECT_GT(blue.Count(link, [](unsigned r, unsigned g, unsigned b) { return b > 200 && r < 80 && g < 80; }), 0);
}

TEST(PaintTest, TheFocusedLinkIsPaintedAsTheHotLinkEveryRunOfItAlongsideThePointersOwn)
{
    Document document;
    document.SetMarkup("<a href=x>two <b>parts</b></a> plain <a href=y>other</a>");
    document.Layout(400, 100);
    const auto runs = document.Runs();
    ASSERT_EQ(runs.size(), 4u);
    const Rect two = runs[0].rect;
    const Rect parts = runs[1].rect;
    const Rect other = runs[3].rect;

    document.FocusLink(0);
    Canvas focused(400, 100);
    document.Paint(focused.Context(), Everything());
    EXPECT_GT(focused.Count(two, IsRed), 0);
    EXPECT_GT(focused.Count(parts, IsRed), 0);
    EXPECT_EQ(focused.Count(other, IsRed), 0);
    // Painting lit the runs for itself only.
    for (const auto& run : document.Runs())
        EXPECT_FALSE(run.hot);

    document.SetHotLinkAt(orvanto::Point{other.left + 1, other.top + 1});
    Canvas both(400, 100);
    document.Paint(both.Context(), Everything());
    EXPECT_GT(both.Count(parts, IsRed), 0);
    EXPECT_GT(both.Count(other, IsRed), 0);

    document.FocusLink(-1);
    Canvas hotOnly(400, 100);
    document.Paint(hotOnly.Context(), Everything());
    EXPECT_EQ(hotOnly.Count(two, IsRed) + hotOnly.Count(parts, IsRed), 0);
    EXPECT_GT(hotOnly.Count(other, IsRed), 0);
}

TEST(PaintTest, NothingIsPaintedOutsideTheClipAndTheContextIsLeftAsItWas)
{
    Document document;
    document.SetMarkup("<font size=7>left</font> <font size=7>right</font>");
    document.Layout(400, 100);
    const auto runs = document.Runs();
    const Rect left = runs.at(0).rect;
    const Rect right = runs.at(2).rect;

    Canvas canvas(400, 100);
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgb(cr, 0, 1, 0);
    document.Paint(cr, left);
    EXPECT_GT(canvas.Count(left, IsInk), 0);
    EXPECT_EQ(canvas.Count(right, IsInk), 0);
    double r = 0, g = 0, b = 0;
    ASSERT_EQ(cairo_pattern_get_rgba(cairo_get_source(cr), &r, &g, &b, nullptr), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(g, 1.0);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    EXPECT_EQ(x2 - x1, 400);
}

TEST(PaintTest, TheContextsTranslationScrollsTheDocument)
{
    Document document;
    document.SetMarkup("<font size=7>scrolled</font>");
    document.Layout(400, 0);
    const Rect run = document.Runs().at(0).rect;

    Canvas canvas(400, 100);
    cairo_translate(canvas.Context(), 0, 50);
    document.Paint(canvas.Context(), Everything());
    EXPECT_EQ(canvas.Count(run, IsInk), 0);
    EXPECT_GT(canvas.Count(Rect{run.left, run.top + 50, run.right, run.bottom + 50}, IsInk), 0);
}

TEST(PaintTest, ADocumentNotLaidOutPaintsNothing)
{
    Document document;
    document.SetMarkup("<font size=7>text</font>");
    Canvas canvas(400, 100);
    document.Paint(canvas.Context(), Everything());
    EXPECT_EQ(canvas.Count(Everything(), IsInk), 0);
}

}  // namespace
