#include "gtk/MarkupDocument.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "orvanto/Document.h"

namespace {

struct CachedLink {
    std::string target;
    int start;
    int end;
    std::vector<GdkRectangle> lines;
};

struct CachedRun {
    orvanto::TextRun place;
    GdkRectangle rect;
    std::string family;
    orvanto::Run run;
};

// The text, links and runs of one layout in UTF-8, made when first asked for.
struct Reading {
    std::string text;
    std::vector<CachedLink> links;
    std::vector<CachedRun> runs;
    std::optional<std::vector<int>> starts[3];
};

}  // namespace

struct MarkupDocument {
    orvanto::Document document;
    std::optional<Reading> reading;
};

namespace {

// A string as GTK's must be: UTF-8, a broken sequence replaced.
std::string ValidUtf8(const std::string& text)
{
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string made = valid;
    g_free(valid);
    return made;
}

GdkRectangle ToGdk(const orvanto::Rect& rect)
{
    return GdkRectangle{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

const Reading& ReadingOf(MarkupDocument* document)
{
    if (!document->reading) {
        Reading reading;
        reading.text = document->document.Text();
        for (const orvanto::Link& link : document->document.Links()) {
            CachedLink cached{ValidUtf8(link.target), link.start, link.end, {}};
            for (const orvanto::Rect& line : link.lines)
                cached.lines.push_back(ToGdk(line));
            reading.links.push_back(std::move(cached));
        }
        const std::vector<orvanto::Run> runs = document->document.Runs();
        for (const orvanto::TextRun& place : document->document.TextRuns()) {
            const orvanto::Run& run = runs[static_cast<size_t>(place.run)];
            reading.runs.push_back(CachedRun{place, ToGdk(run.rect), ValidUtf8(run.face), run});
        }
        document->reading = std::move(reading);
    }
    return *document->reading;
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
    try {
        document->document.SetMarkup(utf8 ? utf8 : "", orvanto::Encoding::Utf8, document->document.MarkupFormat());
    } catch (const std::length_error& error) {
        // No exception may cross into C; the view shows nothing rather than a part.
        g_warning("%s", error.what());
        document->document.SetMarkup("", orvanto::Encoding::Utf8, document->document.MarkupFormat());
    }
}

void markup_document_set_html(MarkupDocument* document, gboolean html)
{
    const std::string markup = document->document.Markup();
    document->document.SetMarkup(markup, orvanto::Encoding::Utf8,
                                 html ? orvanto::Format::Html : orvanto::Format::Markup);
}

int markup_document_layout(MarkupDocument* document, int width, int height, int dpi)
{
    document->reading.reset();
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
    return link ? g_strdup(ValidUtf8(*link).c_str()) : nullptr;
}

gboolean markup_document_set_hot(MarkupDocument* document, gboolean any, int x, int y, GdkRectangle* changed)
{
    const std::optional<orvanto::Rect> area =
        any ? document->document.SetHotLinkAt(orvanto::Point{x, y}) : document->document.ClearHotLink();
    if (!area)
        return FALSE;
    *changed = ToGdk(*area);
    return TRUE;
}

const gchar* markup_document_text(MarkupDocument* document)
{
    return ReadingOf(document).text.c_str();
}

int markup_document_link_count(MarkupDocument* document)
{
    return static_cast<int>(ReadingOf(document).links.size());
}

MarkupLink markup_document_link(MarkupDocument* document, int index)
{
    const std::vector<CachedLink>& links = ReadingOf(document).links;
    if (index < 0 || static_cast<size_t>(index) >= links.size())
        return MarkupLink{"", 0, 0, nullptr, 0};
    const CachedLink& link = links[static_cast<size_t>(index)];
    return MarkupLink{link.target.c_str(), link.start, link.end, link.lines.data(),
                      static_cast<int>(link.lines.size())};
}

int markup_document_line_height(MarkupDocument* document)
{
    return document->document.LineHeight();
}

void markup_document_focus_link(MarkupDocument* document, int index)
{
    document->document.FocusLink(index >= 0 && index < markup_document_link_count(document) ? index : -1);
}

MarkupTextRun markup_document_base_style(void)
{
    // The face stays with the one record, as a run's strings stay with the document.
    static const orvanto::Run base = orvanto::Document::BaseStyle();
    return MarkupTextRun{0, 0, GdkRectangle{0, 0, 0, 0}, base.face.c_str(), base.pointSize, base.bold, base.italic,
                         base.underline, base.color.red, base.color.green, base.color.blue};
}

int markup_document_text_run_count(MarkupDocument* document)
{
    return static_cast<int>(ReadingOf(document).runs.size());
}

MarkupTextRun markup_document_text_run(MarkupDocument* document, int index)
{
    const std::vector<CachedRun>& runs = ReadingOf(document).runs;
    if (index < 0 || static_cast<size_t>(index) >= runs.size())
        return MarkupTextRun{0, 0, GdkRectangle{0, 0, 0, 0}, "", 0, FALSE, FALSE, FALSE, 0, 0, 0};
    const CachedRun& cached = runs[static_cast<size_t>(index)];
    const orvanto::Run& run = cached.run;
    return MarkupTextRun{cached.place.start, cached.place.end, cached.rect, cached.family.c_str(), run.pointSize,
                         run.bold, run.italic, run.underline, run.color.red, run.color.green, run.color.blue};
}

int* markup_document_character_edges(MarkupDocument* document, int index, int* count)
{
    *count = 0;
    const std::vector<CachedRun>& runs = ReadingOf(document).runs;
    if (index < 0 || static_cast<size_t>(index) >= runs.size())
        return nullptr;
    const std::vector<int> edges = document->document.CharacterEdges(runs[static_cast<size_t>(index)].place.run);
    int* copy = g_new(int, MAX(edges.size(), 1));
    std::copy(edges.begin(), edges.end(), copy);
    *count = static_cast<int>(edges.size());
    return copy;
}

const int* markup_document_text_starts(MarkupDocument* document, MarkupUnit unit, int* count)
{
    ReadingOf(document);
    std::optional<std::vector<int>>& starts = document->reading->starts[unit];
    if (!starts)
        starts = document->document.TextStarts(unit == MARKUP_UNIT_WORD       ? orvanto::TextUnit::Word
                                               : unit == MARKUP_UNIT_SENTENCE ? orvanto::TextUnit::Sentence
                                                                              : orvanto::TextUnit::Line);
    *count = static_cast<int>(starts->size());
    return starts->data();
}

namespace {

// The edges of text run index, as markup_document_character_edges gives them.
std::vector<int> EdgesOf(MarkupDocument* document, int index)
{
    int count = 0;
    int* edges = markup_document_character_edges(document, index, &count);
    std::vector<int> copy(edges, edges + count);
    g_free(edges);
    return copy;
}

}  // namespace

int markup_document_offset_at(MarkupDocument* document, int x, int y)
{
    const std::vector<CachedRun>& runs = ReadingOf(document).runs;
    for (size_t i = 0; i < runs.size(); ++i) {
        const GdkRectangle& rect = runs[i].rect;
        if (x < rect.x || x >= rect.x + rect.width || y < rect.y || y >= rect.y + rect.height)
            continue;
        const std::vector<int> edges = EdgesOf(document, static_cast<int>(i));
        for (size_t c = 0; c + 1 < edges.size(); ++c) {
            const int left = MIN(edges[c], edges[c + 1]);
            const int right = MAX(edges[c], edges[c + 1]);
            if (x >= left && x < right)
                return runs[i].place.start + static_cast<int>(c) + ((x - left) * 2 >= right - left ? 1 : 0);
        }
        return runs[i].place.end;
    }
    return -1;
}

gboolean markup_document_caret_rect(MarkupDocument* document, int offset, GdkRectangle* rect)
{
    const std::vector<CachedRun>& runs = ReadingOf(document).runs;
    if (runs.empty())
        return FALSE;
    size_t i = 0;
    while (i + 1 < runs.size() && runs[i + 1].place.start <= offset)
        ++i;
    const std::vector<int> edges = EdgesOf(document, static_cast<int>(i));
    if (edges.empty())
        return FALSE;
    const int at = CLAMP(offset - runs[i].place.start, 0, static_cast<int>(edges.size()) - 1);
    *rect = GdkRectangle{edges[static_cast<size_t>(at)], runs[i].rect.y, 1, runs[i].rect.height};
    return TRUE;
}

int markup_document_nearest_offset(MarkupDocument* document, int x, int y)
{
    return document->document.TextOffsetAt(orvanto::Point{x, y});
}

void markup_document_word_at(MarkupDocument* document, int offset, int* start, int* end)
{
    const orvanto::TextRange word = document->document.WordAt(offset);
    *start = word.start;
    *end = word.end;
}

void markup_document_line_at(MarkupDocument* document, int offset, int* start, int* end)
{
    const orvanto::TextRange line = document->document.LineAt(offset);
    *start = line.start;
    *end = line.end;
}

gchar* markup_document_text_in(MarkupDocument* document, int start, int end)
{
    return g_strdup(document->document.TextIn(orvanto::TextRange{start, end}).c_str());
}

gboolean markup_document_select(MarkupDocument* document, int start, int end, GdkRectangle* changed)
{
    const std::optional<orvanto::Rect> area = document->document.SetSelection(orvanto::TextRange{start, end});
    if (!area)
        return FALSE;
    *changed = ToGdk(*area);
    return TRUE;
}

void markup_document_get_selection(MarkupDocument* document, int* start, int* end)
{
    const orvanto::TextRange selection = document->document.Selection();
    *start = selection.start;
    *end = selection.end;
}

void markup_document_set_selection_color(MarkupDocument* document, const GdkRGBA* color)
{
    document->document.SetSelectionColor(orvanto::Color{Channel(color->red), Channel(color->green), Channel(color->blue)});
}

gboolean markup_document_find(MarkupDocument* document, const gchar* text, int from, gboolean backward, int* start,
                              int* end)
{
    const std::optional<orvanto::TextRange> found = document->document.Find(
        text ? text : "", from, backward ? orvanto::Direction::Backward : orvanto::Direction::Forward);
    if (!found)
        return FALSE;
    *start = found->start;
    *end = found->end;
    return TRUE;
}

GdkRectangle markup_document_range_bounds(MarkupDocument* document, int start, int end)
{
    GdkRectangle bounds{0, 0, 0, 0};
    for (const orvanto::Rect& rect : document->document.RangeRects(orvanto::TextRange{start, end})) {
        const GdkRectangle each = ToGdk(rect);
        if (bounds.width == 0 && bounds.height == 0)
            bounds = each;
        else
            gdk_rectangle_union(&bounds, &each, &bounds);
    }
    return bounds;
}
