// Layout on the image device of text in Windows-1252 and in UTF-8, documents of the same size:
// UTF-8 decodes characters, shapes words, breaks lines by UAX #14 and orders them by UAX #9, and
// must not cost much more. The generated document's own plain Latin text is laid out in both
// encodings too.

#include <benchmark/benchmark.h>

#include <cctype>
#include <string>

#include "bench/GenerateMarkup.h"
#include "layout/CMarkupLayout.h"
#include "platform/base/TextEncoding.h"
#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "platform/gdi/CDC.h"

namespace {

// The view's layout rectangle for a client area of 800 x 600 pixels.
constexpr RECT kLayoutRect{5, 5, 795, 595};

// Words with characters above ASCII: Latin, Greek, Cyrillic, punctuation, CJK, one emoji.
const char* const kUtf8Words[] = {
    "caf\xC3\xA9", "na\xC3\xAFve", "Gr\xC3\xB6\xC3\x9F" "e", "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82",
    "\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE", "\xE2\x80\x9Cquote\xE2\x80\x9D", "\xE2\x82\xAC" "5",
    "\xE6\x96\x87\xE5\xAD\x97", "\xE4\xB8\xAD\xE6\x96\x87", "\xF0\x9F\x9A\x80", "text", "view",
};
// The Windows-1252 document's words: its characters above ASCII, one byte each.
const char* const kAnsiWords[] = {
    "caf\xE9", "na\xEFve", "Gr\xF6\xDF" "e", "\x93quote\x94", "\x80" "5", "cr\xE8me", "\xC5ngstr\xF6m",
    "text", "view", "\x96", "fa\xE7" "ade", "\xBF" "qu\xE9",
};

// The generated document with each word of its text replaced by one of words, cut to the
// generated size so that both documents are as long.
CString ReplaceWords(const CString& generated, const char* const* words, int count)
{
    const std::string in(generated, static_cast<size_t>(generated.GetLength()));
    std::string out;
    bool inTag = false;
    unsigned next = 0;
    for (size_t i = 0; i < in.size() && out.size() < in.size();) {
        const char ch = in[i];
        if (ch == '<' || ch == '&')
            inTag = true;
        if (inTag || !std::isalpha(static_cast<unsigned char>(ch))) {
            inTag = inTag && ch != '>' && ch != ';';
            out += ch;
            ++i;
            continue;
        }
        while (i < in.size() && std::isalpha(static_cast<unsigned char>(in[i])))
            ++i;
        out += words[next++ % static_cast<unsigned>(count)];
    }
    out.resize(in.size());
    return CString(out.data(), static_cast<int>(out.size()));
}

// Lays markup out in encoding on a view's worth of image, once an iteration.
void LayOut(benchmark::State& state, const CString& markup, TextEncoding encoding)
{
    FontEngine fonts;
    ImageDevice image(fonts, 800, 600);
    CDC dc;
    dc.Attach(image.CreateDC());
    CMarkupLayout layout;
    for (auto _ : state)
        benchmark::DoNotOptimize(layout.Layout(&dc, markup, CTextStyle(), kLayoutRect, 0, encoding));
    state.SetBytesProcessed(state.iterations() * markup.GetLength());
    state.counters["runs"] = layout.runs.GetSize();
    state.counters["ns_per_byte"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * markup.GetLength(),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void LayOutInEncoding(benchmark::State& state, TextEncoding encoding)
{
    const CString generated = GenerateMarkup(static_cast<std::size_t>(state.range(0)));
    LayOut(state,
           encoding == TextEncoding::Utf8 ? ReplaceWords(generated, kUtf8Words, 12)
                                          : ReplaceWords(generated, kAnsiWords, 12),
           encoding);
}

void BM_LayoutWindows1252(benchmark::State& state)
{
    LayOutInEncoding(state, TextEncoding::Windows1252);
}

void BM_LayoutUtf8(benchmark::State& state)
{
    LayOutInEncoding(state, TextEncoding::Utf8);
}

// The generated document as it is, ASCII: the same bytes in either text model.
void BM_LayoutLatinWindows1252(benchmark::State& state)
{
    LayOut(state, GenerateMarkup(static_cast<std::size_t>(state.range(0))), TextEncoding::Windows1252);
}

void BM_LayoutLatinUtf8(benchmark::State& state)
{
    LayOut(state, GenerateMarkup(static_cast<std::size_t>(state.range(0))), TextEncoding::Utf8);
}

}  // namespace

BENCHMARK(BM_LayoutLatinWindows1252)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutLatinUtf8)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutWindows1252)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutUtf8)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
