// Documents on several threads at once lay out and paint exactly as one document alone does.
#include <gtest/gtest.h>

#include <cairo.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <orvanto/Document.h>

namespace {

std::string ReadDemo()
{
    std::ifstream in(DEMO_MARKUP, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Everything a layout and its painting give: every run's place and text, and the pixels.
std::string Render(const std::string& markup, int width)
{
    orvanto::Document document;
    document.SetMarkup(markup);
    const int height = document.Layout(width, 0) + orvanto::kMargin;
    std::ostringstream out;
    for (const auto& run : document.Runs())
        out << run.text << '|' << run.rect.left << ',' << run.rect.top << ',' << run.rect.right << ','
            << run.rect.bottom << '|' << run.face << '\n';
    if (!document.Runs().empty())
        document.SetHotLinkAt(orvanto::Point{document.Runs().back().rect.left, document.Runs().back().rect.top});
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    document.Paint(cr, orvanto::Rect{0, 0, width, height});
    cairo_surface_flush(surface);
    out.write(reinterpret_cast<const char*>(cairo_image_surface_get_data(surface)),
              static_cast<std::streamsize>(cairo_image_surface_get_stride(surface)) * height);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return out.str();
}

TEST(ThreadTest, DocumentsOnEightThreadsAgreeWithOneAlone)
{
    const std::string demo = ReadDemo();
    ASSERT_FALSE(demo.empty());
    // Each thread starts at a case of its own, so that different fonts and sizes meet.
    const std::vector<std::string> markups = {
        demo, "<font face=Arial size=6>Arial <b>bold</b> <i>italic</i></font> <a href=x>link</a>",
        "<font face=\"Courier New\" size=2>" + demo + "</font>"};
    const int widths[] = {120, 400, 800};
    std::vector<std::string> expected;
    for (const auto& markup : markups)
        for (int width : widths)
            expected.push_back(Render(markup, width));

    constexpr int kThreads = 8;
    constexpr int kRounds = 3;
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round)
                for (size_t i = 0; i < expected.size(); ++i) {
                    const size_t which = (i + static_cast<size_t>(t)) % expected.size();
                    if (Render(markups[which / 3], widths[which % 3]) != expected[which])
                        ++mismatches[static_cast<size_t>(t)];
                }
        });
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(mismatches[static_cast<size_t>(t)], 0) << "thread " << t;
}

}  // namespace
