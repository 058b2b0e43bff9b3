// Layout on the image device of an HTML document against the same text as markup: headings,
// paragraphs, list items and preformatted lines of words with bold, italic and links, the HTML
// written as people write it (source lines wrapped, blocks indented, references). The HTML
// reader must not make a document much slower to lay out than markup. HtmlTables lays out a
// document of tables, whose cells cost more than lines of text.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "layout/CMarkupLayout.h"
#include "markup/ReadHtml.h"
#include "markup/SplitMarkup.h"
#include "platform/base/TextEncoding.h"
#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "platform/gdi/CDC.h"

namespace {

// The view's layout rectangle for a client area of 800 x 600 pixels.
constexpr RECT kLayoutRect{5, 5, 795, 595};

const char* const kWords[] = {"the", "layout", "of", "words", "in", "a", "view", "wraps", "lines", "at",
                              "blanks", "and", "shows", "links", "text", "document"};

struct Documents {
    std::string html;
    std::string markup;
};

// One document in both forms, about bytes long as HTML; the same size gives the same documents.
Documents Generate(std::size_t bytes)
{
    Documents d;
    d.html = "<!DOCTYPE html>\n<html><head><title>Bench</title><style>p { margin: 1em }</style></head>\n<body>\n";
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    while (d.html.size() < bytes) {
        const std::uint32_t kind = next(10);
        const char* open = kind == 0 ? "<h2>" : kind < 3 ? "<ul>\n  <li>" : kind == 3 ? "<pre>" : "<p>";
        const char* close = kind == 0 ? "</h2>\n" : kind < 3 ? "</li>\n</ul>\n" : kind == 3 ? "</pre>\n" : "</p>\n";
        d.html += open;
        // The markup shows headings and preformatted text in the faces and sizes HTML gives them.
        d.markup += kind == 0 ? "<font size=5><b>" : kind == 3 ? "<font face=\"Courier New\" size=2>" : "";
        const std::uint32_t words = kind == 3 ? 8 : 20 + next(60);
        for (std::uint32_t i = 0; i < words; ++i) {
            const std::string word = kWords[next(16)];
            const std::uint32_t style = next(12);
            std::string html = word;
            std::string markup = word;
            if (style == 0) {
                html = "<b>" + word + "</b>";
                markup = html;
            } else if (style == 1) {
                html = "<a href=\"https://example.org/" + word + "\">" + word + "</a>";
                markup = "<a href=https://example.org/" + word + ">" + word + "</a>";
            } else if (style == 2) {
                html = "<em>" + word + "</em>";
                markup = "<i>" + word + "</i>";
            } else if (style == 3) {
                html = word + "&nbsp;&amp;";
                markup = word + "\xC2\xA0&amp;";
            }
            // HTML source lines end every eight words; in pre the line feed is a line break.
            const bool lineEnd = i % 8 == 7;
            d.html += html + (lineEnd ? "\n" : " ");
            d.markup += markup + (kind == 3 && lineEnd ? "<br>" : " ");
        }
        d.html += close;
        d.markup += kind == 0 ? "</b></font>" : kind == 3 ? "</font>" : "";
        d.markup += "<br>";
    }
    d.html += "</body></html>\n";
    return d;
}

// Tables as generated help and reference pages have them: rows of four cells of a few words, a
// paragraph between tables of fifty rows. Each cell's lines are laid out on their own, twice.
std::string GenerateTables(std::size_t bytes)
{
    std::string html = "<!DOCTYPE html>\n<html><body>\n";
    std::uint32_t seed = 54321;
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    const auto words = [&](std::uint32_t count) {
        std::string text;
        for (std::uint32_t i = 0; i < count; ++i)
            text += std::string(i > 0 ? " " : "") + kWords[next(16)];
        return text;
    };
    while (html.size() < bytes) {
        html += "<table border=1>\n";
        for (int row = 0; row < 50; ++row) {
            html += "<tr>";
            for (int cell = 0; cell < 4; ++cell)
                html += "<td>" + words(1 + next(6)) + "</td>";
            html += "</tr>\n";
        }
        html += "</table>\n<p>" + words(40) + "</p>\n";
    }
    html += "</body></html>\n";
    return html;
}

void LayOut(benchmark::State& state, const std::string& text, MarkupFormat format)
{
    const CString document(text.data(), static_cast<int>(text.size()));
    FontEngine fonts;
    ImageDevice image(fonts, 800, 600);
    CDC dc;
    dc.Attach(image.CreateDC());
    CMarkupLayout layout;
    for (auto _ : state)
        benchmark::DoNotOptimize(layout.Layout(&dc, document, CTextStyle(), kLayoutRect, 0, TextEncoding::Utf8, format));
    state.SetBytesProcessed(state.iterations() * document.GetLength());
    state.counters["runs"] = layout.runs.GetSize();
}

void Html(benchmark::State& state)
{
    LayOut(state, Generate(static_cast<std::size_t>(state.range(0))).html, MarkupFormat::Html);
}

void HtmlTables(benchmark::State& state)
{
    LayOut(state, GenerateTables(static_cast<std::size_t>(state.range(0))), MarkupFormat::Html);
}

void SameTextAsMarkup(benchmark::State& state)
{
    LayOut(state, Generate(static_cast<std::size_t>(state.range(0))).markup, MarkupFormat::Markup);
}

// Counts the pieces, so that reading alone is measured.
class CountingSink : public CPieceSink {
public:
    void AddPiece(CString text, const CTextStyle&, short, const CString&) override { bytes += text.GetLength(); }
    long long bytes = 0;
};

void ReadOnlyHtml(benchmark::State& state)
{
    const std::string text = Generate(static_cast<std::size_t>(state.range(0))).html;
    const CString document(text.data(), static_cast<int>(text.size()));
    for (auto _ : state) {
        CountingSink sink;
        ReadHtml(document, TextEncoding::Utf8, CTextStyle(), sink, 0);
        benchmark::DoNotOptimize(sink.bytes);
    }
    state.SetBytesProcessed(state.iterations() * document.GetLength());
}

void ReadOnlySameTextAsMarkup(benchmark::State& state)
{
    const std::string text = Generate(static_cast<std::size_t>(state.range(0))).markup;
    const CString document(text.data(), static_cast<int>(text.size()));
    for (auto _ : state) {
        CountingSink sink;
        SplitMarkup(document, CTextStyle(), sink, 0);
        benchmark::DoNotOptimize(sink.bytes);
    }
    state.SetBytesProcessed(state.iterations() * document.GetLength());
}

}  // namespace

BENCHMARK(ReadOnlyHtml)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadOnlySameTextAsMarkup)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(Html)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(SameTextAsMarkup)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(HtmlTables)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
