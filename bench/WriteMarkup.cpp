// write-markup BYTES [KIND]: writes a generated document to standard output, for timing whole
// processes. KIND: "document" (the benchmarks' mix of words and tags, the default), "crlf" (CR LF
// pairs), "fonts" (<font size=+1>x), "breaks" (<br>) or "words" (plain words).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/GenerateMarkup.h"

namespace {

std::string Repeat(const std::string& unit, std::size_t bytes)
{
    std::string out;
    out.reserve(bytes + unit.size());
    while (out.size() < bytes)
        out += unit;
    return out;
}

std::string Words(std::size_t bytes)
{
    const char* const words[] = {"plain ", "words ", "wrapped ", "at ", "the ", "view's ", "edge "};
    std::string out;
    out.reserve(bytes + 16);
    for (std::size_t i = 0; out.size() < bytes; ++i)
        out += words[(i * 5 + i / 7) % 7];
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: write-markup BYTES [document|crlf|fonts|breaks|words]\n");
        return 2;
    }
    const std::size_t bytes = std::strtoull(argv[1], nullptr, 10);
    const std::string kind = argc == 3 ? argv[2] : "document";
    std::string out;
    if (kind == "document") {
        const CString markup = GenerateMarkup(bytes);
        out.assign(static_cast<const char*>(markup), static_cast<std::size_t>(markup.GetLength()));
    } else if (kind == "crlf") {
        out = Repeat("\r\n", bytes);
    } else if (kind == "fonts") {
        out = Repeat("<font size=+1>x", bytes);
    } else if (kind == "breaks") {
        out = Repeat("<br>", bytes);
    } else if (kind == "words") {
        out = Words(bytes);
    } else {
        std::fprintf(stderr, "write-markup: unknown kind %s\n", kind.c_str());
        return 2;
    }
    return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() ? 0 : 1;
}
