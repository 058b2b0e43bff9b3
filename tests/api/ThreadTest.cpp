// Documents on several threads at once lay out and paint exactly as one document alone does.
#include <gtest/gtest.h>

#include <cairo.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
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
std::string Render(const std::string& markup, int width, orvanto::Encoding encoding)
{
    orvanto::Document document;
    document.SetMarkup(markup, encoding);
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
    // Each thread starts at a case of its own, so that different fonts, sizes and encodings meet;
    // the last markup's bytes differ as UTF-8 and as Windows-1252.
    using orvanto::Encoding;
    const std::vector<std::pair<std::string, Encoding>> markups = {
        {demo, Encoding::Windows1252},
        {"<font face=Arial size=6>Arial <b>bold</b> <i>italic</i></font> <a href=x>link</a>", Encoding::Windows1252},
        {"<font face=\"Courier New\" size=2>" + demo + "</font>", Encoding::Windows1252},
        {"caf\xC3\xA9 \xCE\xB1\xCE\xB2\xCE\xB3 \xE2\x82\xAC <b>\xD0\xB4\xD0\xB0</b>", Encoding::Utf8},
        {"caf\xC3\xA9 \xCE\xB1\xCE\xB2\xCE\xB3 \xE2\x82\xAC <b>\xD0\xB4\xD0\xB0</b>", Encoding::Windows1252}};
    const int widths[] = {120, 400, 800};
    std::vector<std::string> expected;
    for (const auto& [markup, encoding] : markups)
        for (int width : widths)
            expected.push_back(Render(markup, width, encoding));
    ASSERT_NE(expected[9], expected[12]) << "the encodings must make a difference";

    constexpr int kThreads = 8;
    constexpr int kRounds = 3;
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round)
                for (size_t i = 0; i < expected.size(); ++i) {
                    const size_t which = (i + static_cast<size_t>(t)) % expected.size();
                    const auto& [markup, encoding] = markups[which / 3];
                    if (Render(markup, widths[which % 3], encoding) != expected[which])
                        ++mismatches[static_cast<size_t>(t)];
                }
        });
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(mismatches[static_cast<size_t>(t)], 0) << "thread " << t;
}

}  // namespace
