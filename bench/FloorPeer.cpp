// floor-peer MARKUP_FILE PNG_FILE: the least any program must do to show a Windows-1252 markup
// file as orvanto-render --png does in a view of 810 x 610 pixels: read the file in one call, make
// one pass over its bytes that skips tags and entities and breaks the text into lines at spaces
// with a 256-entry table of advances, storing every run (text offset, length, x, y), and paint
// the runs of the first screen into an 800 x 600 PNG through cairo, fontconfig and FreeType. No
// styles, no links, one font. Prints the time of each part to standard error, so that a whole
// process timed from outside can be set beside its parts.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bench/PeerInput.h"
#include "bench/PeerPng.h"
#include "platform/base/Cp1252.h"

namespace {

constexpr int kMargin = 5;
// The view's default font: Times New Roman at 10 points on a 96 dpi screen.
constexpr double kFontPixels = 10.0 * 96 / 72;

struct Run {
    unsigned offset;
    unsigned length;
    int x;
    int y;
};

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The whole file in one read of the size it states.
bool ReadFile(const char* path, std::vector<char>& bytes)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool read = fstat(fd, &info) == 0;
    if (read) {
        bytes.resize(static_cast<size_t>(info.st_size));
        size_t length = 0;
        while (read && length < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + length, bytes.size() - length);
            read = got > 0;
            length += read ? static_cast<size_t>(got) : 0;
        }
    }
    close(fd);
    return read;
}

// Whole-pixel advances of every byte's character in the font, as the view measures.
void ReadAdvances(cairo_t* cr, int advances[256])
{
    for (int byte = 0; byte < 256; ++byte) {
        const std::string utf8 = byte == 0 ? std::string(" ") : Cp1252ToUtf8(reinterpret_cast<const char*>(&byte), 1);
        cairo_text_extents_t extents{};
        cairo_text_extents(cr, utf8.c_str(), &extents);
        advances[byte] = static_cast<int>(extents.x_advance + 0.5);
    }
}

// One pass: tags are skipped, an entity counts as the advance of its '&', a run ends at a tag and
// where a line wraps, which is at the last space that fits or, without one, at the byte that
// does not fit.
void BreakIntoRuns(const std::vector<char>& text, const int advances[256], int lineWidth, int lineHeight,
                   std::vector<Run>& runs)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    int x = 0;
    int y = 0;
    size_t runStart = 0;
    int runX = 0;
    // The last space of the open run and the width up to it.
    size_t space = 0;
    int spaceX = 0;
    const auto endRun = [&](size_t end) {
        if (end > runStart)
            runs.push_back(Run{static_cast<unsigned>(runStart), static_cast<unsigned>(end - runStart), runX, y});
    };
    for (size_t i = 0; i < size;) {
        const unsigned char byte = bytes[i];
        if (byte == '<') {
            endRun(i);
            while (i < size && bytes[i] != '>')
                ++i;
            runStart = ++i;
            runX = x;
            space = 0;
            continue;
        }
        if (byte == '&') {
            while (i < size && bytes[i] != ';' && bytes[i] != '<')
                ++i;
        }
        const int advance = advances[byte];
        if (x + advance > lineWidth) {
            const size_t cut = space > runStart ? space : i;
            endRun(cut);
            x = space > runStart ? x - spaceX : 0;
            y += lineHeight;
            runStart = cut;
            runX = 0;
            space = 0;
        }
        x += advance;
        ++i;
        if (byte == ' ') {
            space = i;
            spaceX = x;
        }
    }
    endRun(size);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: floor-peer MARKUP_FILE PNG_FILE\n");
        return 2;
    }
    const Clock::time_point start = Clock::now();
    std::vector<char> text;
    if (!ReadFile(argv[1], text)) {
        std::fprintf(stderr, "floor-peer: cannot read %s\n", argv[1]);
        return 1;
    }
    const Clock::time_point read = Clock::now();

    const int width = kPeerViewWidth - 2 * kMargin;
    const int height = kPeerViewHeight - 2 * kMargin;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Times New Roman", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontPixels);
    int advances[256];
    ReadAdvances(cr, advances);
    cairo_font_extents_t font{};
    cairo_font_extents(cr, &font);
    const int lineHeight = static_cast<int>(font.height + 0.5);
    const Clock::time_point fonts = Clock::now();

    std::vector<Run> runs;
    // About a run for every 30 bytes of such markup.
    runs.reserve(text.size() / 16);
    BreakIntoRuns(text, advances, width, lineHeight, runs);
    const Clock::time_point broken = Clock::now();

    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    size_t shown = 0;
    for (; shown < runs.size() && runs[shown].y < height; ++shown) {
        const Run& run = runs[shown];
        cairo_move_to(cr, run.x, run.y + font.ascent);
        cairo_show_text(cr, Cp1252ToUtf8(text.data() + run.offset, run.length).c_str());
    }
    cairo_surface_flush(surface);
    const Clock::time_point painted = Clock::now();
    const bool written = WritePeerPng(argv[2], cairo_image_surface_get_data(surface), width, height,
                                      cairo_image_surface_get_stride(surface), 4);
    const Clock::time_point end = Clock::now();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    if (!written) {
        std::fprintf(stderr, "floor-peer: cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(stderr,
                 "read %.1f ms, font and advances %.1f ms, tokenizing and breaking %.1f ms (%zu runs), "
                 "painting %zu runs %.1f ms, PNG %.1f ms\n",
                 Milliseconds(start, read), Milliseconds(read, fonts), Milliseconds(fonts, broken), runs.size(), shown,
                 Milliseconds(broken, painted), Milliseconds(painted, end));
    return 0;
}
