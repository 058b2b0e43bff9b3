// Painting only the runs that meet the clip against painting every run, on the image device:
// random documents, widths, scroll positions, clips and hot links give the same pixels, and the
// fonts made are exactly those of the runs that meet the clip. Hit tests that look only at the
// lines of the point's row find what a scan of every link finds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <cairo.h>

#include "layout/CMarkupLayout.h"
#include "model/CTextRun.h"
#include "platform/device/CairoBackend.h"
#include "platform/base/Rect.h"
#include "platform/device/FontEngine.h"
#include "platform/gdi/CDC.h"
#include "tests/support/RecordingBackend.h"

namespace {

constexpr int kWidth = 260;
constexpr int kHeight = 180;
constexpr COLORREF kHotColor = RGB(255, 0, 0);

// Tags are drawn independently of each other, so they come out unbalanced and wrongly nested. The
// lone byte E9 is a letter in Windows-1252 but a broken sequence in UTF-8.
const char* const kFragments[] = {
    "<b>", "</b>", "<i>", "</i>", "<u>", "</u>", "<br>", "<p align=center>", "<p align=right>", "</p>",
    "<a href=x>", "<a href=www.example.org>", "</a>", "<font size=1>", "<font size=7>", "<font size=+2>",
    "</font>", "<font face=\"Courier New\">", "<font color=navy>", "word", "hello", "Orvanto", "12", ".",
    " ", " ", " ", "\r\n", "\r\n\r\n", "&amp;", "\xe9", "g", "W", "jy",
};

std::string RandomMarkup(std::mt19937& random)
{
    std::string out;
    // Zero parts are possible, so an empty document is among the cases.
    const int parts = std::uniform_int_distribution<int>(0, 400)(random);
    for (int i = 0; i < parts; ++i)
        out += kFragments[random() % (sizeof kFragments / sizeof *kFragments)];
    return out;
}

// An image the size of a view, with the clip a paint's invalid area gives and a scroll position.
class Canvas {
public:
    Canvas(FontEngine& fonts, int scrollY, const RECT& invalid)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight)), cr_(cairo_create(surface_)),
          backend_(cr_, fonts, 96)
    {
        // White goes on before the clip is set, because afterwards it would fill only the clip.
        // Pixels outside the clip are therefore white on both canvases that get compared.
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
        cairo_rectangle(cr_, invalid.left, invalid.top, invalid.right - invalid.left, invalid.bottom - invalid.top);
        cairo_clip(cr_);
        dc.Attach(CreateDeviceContext(backend_));
        // Runs keep document coordinates; with a scroll position of 50, a run at y 60 lands on row
        // 10 of the image.
        dc.SetViewportOrg(0, -scrollY);
    }
    // The device context goes last; deleting it touches neither the backend nor cairo.
    ~Canvas()
    {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    // A copy would destroy the same cairo context and surface a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool SamePixels(Canvas& other)
    {
        // Cairo may still hold drawing back, so both surfaces are flushed before their bytes are
        // read directly. They share format and size, so one stride serves both.
        cairo_surface_flush(surface_);
        cairo_surface_flush(other.surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        return std::memcmp(cairo_image_surface_get_data(surface_), cairo_image_surface_get_data(other.surface_),
                           static_cast<size_t>(stride) * kHeight) == 0;
    }

    CDC dc;

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    CairoBackend backend_;
};

// Every run, each in its own font and colour, whatever the clip.
void PaintEveryRun(CDC* dc, const CObArray& runs)
{
    dc->SetBkMode(TRANSPARENT);
    for (int i = 0; i < runs.GetSize(); ++i) {
        const auto& run = *static_cast<const CTextRun*>(runs[i]);
        // The hot colour and underline go into a copy, so the run itself stays unchanged for later
        // checks.
        CTextStyle style(*run.style);
        if (run.hot) {
            style.color = kHotColor;
            style.underline = 1;
        }
        CFont* font = style.CreateStyleFont(dc);
        // The displaced font is selected again before the new one is deleted, because a font must
        // not be deleted while a device context has it selected.
        CFont* displaced = dc->SelectObject(font);
        dc->SetTextColor(style.color);
        RECT rect = run.rect;
        dc->DrawTextA(run.text, run.text.GetLength(), &rect, DT_SINGLELINE | DT_NOPREFIX);
        dc->SelectObject(displaced);
        delete font;
    }
}

bool Meets(const RECT& a, const RECT& b)
{
    // Edges are half open: rectangles that only touch, one ending at x 20 and the other starting
    // there, do not meet. An empty rectangle meets nothing, even when it lies inside the other.
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// A clip in window pixels: the whole view, a band, a hovered run's rectangle, or nothing.
RECT RandomInvalid(std::mt19937& random, const CMarkupLayout& layout, int scrollY)
{
    switch (random() % 4) {
    case 0:
        return RECT{0, 0, kWidth, kHeight};
    case 1: {
        const int top = static_cast<int>(random() % kHeight);
        // The band starts 0 to 39 pixels from the left and ends as far from the right, and is 1 to
        // 60 rows high. From a top of 179 it can reach down to 239, past the image.
        return RECT{static_cast<LONG>(random() % 40), top, kWidth - static_cast<LONG>(random() % 40),
                    top + 1 + static_cast<int>(random() % 60)};
    }
    case 2:
        if (layout.runs.GetSize() > 0) {
            // The run's rectangle is in document coordinates; taking off the scroll position gives
            // window pixels. The result may lie wholly outside the view.
            RECT rect = static_cast<const CTextRun*>(layout.runs[static_cast<int>(random() % layout.runs.GetSize())])->rect;
            rect.top -= scrollY;
            rect.bottom -= scrollY;
            return rect;
        }
        return RECT{0, 0, kWidth, kHeight};
    default:
        return RECT{10, 10, 10, 10};
    }
}

}  // namespace

TEST(DrawVisibleRuns, SamePixelsAsPaintingEveryRunAndFontsOnlyForRunsMeetingTheClip)
{
    FontEngine fonts;
    // The fixed seed repeats the same cases on each run, so the round named in a failure message
    // can be found again.
    std::mt19937 random(4242);
    int partialPaints = 0;
    for (int round = 0; round < 150; ++round) {
        const std::string markup = RandomMarkup(random);
        // Gives 20 to 259 pixels. With 5 taken off each side, the narrowest layout has 10 pixels
        // for its text, which forces breaks inside words.
        const int width = 20 + static_cast<int>(random() % (kWidth - 20));
        CMarkupLayout layout;
        int docHeight = 0;
        {
            // This canvas serves only for measuring and is gone before anything is painted. The
            // painting canvases use the same font engine.
            Canvas measuring(fonts, 0, RECT{0, 0, kWidth, kHeight});
            docHeight = layout.Layout(&measuring.dc, CString(markup.data(), static_cast<int>(markup.size())),
                                      CTextStyle(), RECT{5, 5, width - 5, kHeight - 5}, 0);
        }
        // Sets the flag on the run directly instead of through SetHotLink, as only the painting is
        // under test here.
        if (layout.links.GetSize() > 0 && random() % 2)
            static_cast<CTextRun*>(layout.links[static_cast<int>(random() % layout.links.GetSize())])->hot = 1;
        // A document 300 pixels high gets a scroll position from 0 to 139, so up to 19 pixels past
        // 120, where its end meets the bottom of the view.
        const int scrollY = docHeight > kHeight ? static_cast<int>(random() % (docHeight - kHeight + 20)) : 0;
        const RECT invalid = RandomInvalid(random, layout, scrollY);
        const std::string what = "round " + std::to_string(round) + ": " + markup;

        Canvas visible(fonts, scrollY, invalid);
        // Created after the layout and read before PaintEveryRun, so that the fonts counted are
        // those of this one paint.
        FontWatch watch;
        visible.dc.SetTextColor(0x00123456);
        layout.Draw(&visible.dc, kHotColor, 1);
        EXPECT_EQ(watch.LiveFonts(), 0) << what;
        EXPECT_EQ(visible.dc.SetTextColor(0), 0x00123456u) << what;

        // The clip is also cut to the image.
        const RECT clip{std::max<LONG>(invalid.left, 0), std::max<LONG>(invalid.top, 0) + scrollY,
                        std::min<LONG>(invalid.right, kWidth), std::min<LONG>(invalid.bottom, kHeight) + scrollY};
        int meeting = 0;
        for (int i = 0; i < layout.runs.GetSize(); ++i)
            meeting += Meets(static_cast<const CTextRun*>(layout.runs[i])->rect, clip) ? 1 : 0;
        // One font for each run that meets the clip, even where neighbours look alike, and none at
        // all for the empty clip.
        EXPECT_EQ(static_cast<int>(watch.created.size()), meeting) << what;
        partialPaints += meeting < layout.runs.GetSize() ? 1 : 0;

        // The same scroll position and clip as the first canvas, so the only difference left is
        // which runs are attempted.
        Canvas every(fonts, scrollY, invalid);
        PaintEveryRun(&every.dc, layout.runs);
        EXPECT_TRUE(visible.SamePixels(every)) << what;
    }
    // The documents are long enough that most clips leave runs out.
    EXPECT_GT(partialPaints, 75);
}

namespace {

// The first link, in list order, whose rectangle holds the point.
CTextRun* ScanLinks(const CMarkupLayout& layout, const POINT& point)
{
    // PtInRect counts the left and top edges as inside and the right and bottom ones as outside.
    // Where rectangles overlap, the earlier link wins, and HitTest has to agree with that.
    for (int i = 0; i < layout.links.GetSize(); ++i) {
        auto* run = static_cast<CTextRun*>(layout.links[i]);
        if (PtInRect(&run->rect, point))
            return run;
    }
    return nullptr;
}

}  // namespace

TEST(HitTest, FindsWhatAScanOfEveryLinkFindsAndLightsOnlyThatRun)
{
    FontEngine fonts;
    std::mt19937 random(1717);
    int hits = 0;
    for (int round = 0; round < 100; ++round) {
        const std::string markup = RandomMarkup(random);
        const int width = 20 + static_cast<int>(random() % (kWidth - 20));
        // Odd rounds read the markup as UTF-8, even ones as Windows-1252.
        const TextEncoding encoding = round % 2 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
        CMarkupLayout layout;
        int docHeight = 0;
        {
            Canvas measuring(fonts, 0, RECT{0, 0, kWidth, kHeight});
            docHeight = layout.Layout(&measuring.dc, CString(markup.data(), static_cast<int>(markup.size())),
                                      CTextStyle(), RECT{5, 5, width - 5, kHeight - 5}, 0, encoding);
        }
        const std::string what = "round " + std::to_string(round) + ": " + markup;
        std::vector<POINT> points;
        for (int i = 0; i < 60; ++i)
            points.push_back(POINT{static_cast<LONG>(random() % (width + 10)) - 5,
                                   static_cast<LONG>(random() % (docHeight + 20)) - 10});
        // The corners of every link, just in and just out.
        for (int i = 0; i < layout.links.GetSize(); ++i) {
            const RECT& rect = static_cast<CTextRun*>(layout.links[i])->rect;
            for (const LONG x : {rect.left - 1, rect.left, rect.right - 1, rect.right})
                for (const LONG y : {rect.top - 1, rect.top, rect.bottom - 1, rect.bottom})
                    points.push_back(POINT{x, y});
        }
        for (const POINT& point : points) {
            CTextRun* hit = nullptr;
            const bool found = layout.HitTest(point, &hit);
            CTextRun* expected = ScanLinks(layout, point);
            // Compares pointers, so another run with the same text or target does not pass.
            ASSERT_EQ(found ? hit : nullptr, expected) << what << " at " << point.x << "," << point.y;
            hits += found ? 1 : 0;
            RECT changed{0, 0, 0, 0};
            // The layout is kept from point to point, so the call must also put out the link lit
            // for the previous one. With no link at the point it gets null, and every flag must
            // then be 0.
            layout.SetHotLink(expected, &changed);
            for (int i = 0; i < layout.links.GetSize(); ++i) {
                auto* run = static_cast<CTextRun*>(layout.links[i]);
                ASSERT_EQ(run->hot, run == expected ? 1 : 0) << what;
            }
        }
    }
    // Guards against a test that passes on misses alone: over 100 rounds, more than five points a
    // round on average must hit a link.
    EXPECT_GT(hits, 500);
}
