#include "bench/GenerateMarkup.h"

#include <cstdint>
#include <string>

namespace {

// A fixed linear congruential sequence, so every run measures the same document.
class Sequence {
public:
    std::uint32_t Next(std::uint32_t bound)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % bound;
    }

private:
    std::uint32_t state_ = 12345;
};

const char* const kWords[] = {"the", "view", "shows", "markup", "with", "fonts", "and", "links", "line",
                              "breaks", "between", "words", "of", "different", "sizes", "centred",
                              "paragraph", "text", "run", "baseline", "Orvanto", "document", "help"};
const char* const kEntities[] = {"&amp;", "&lt;", "&gt;", "&quot;"};
const char* const kColors[] = {"red", "navy", "#008000", "DarkOrange", "purple"};

void AppendWords(std::string& out, Sequence& random, std::size_t bytes)
{
    const std::size_t end = out.size() + bytes;
    while (out.size() < end) {
        out += kWords[random.Next(sizeof kWords / sizeof *kWords)];
        out += random.Next(12) == 0 ? kEntities[random.Next(4)] : " ";
    }
}

void AppendTagged(std::string& out, Sequence& random)
{
    switch (random.Next(8)) {
    case 0:
        out += "<b>";
        AppendWords(out, random, 12);
        out += "</b> ";
        break;
    case 1:
        out += "<i>";
        AppendWords(out, random, 12);
        out += "</i> ";
        break;
    case 2:
        out += "<font color=";
        out += kColors[random.Next(5)];
        out += random.Next(2) ? " size=+1>" : " size=2>";
        AppendWords(out, random, 16);
        out += "</font> ";
        break;
    case 3:
        out += "<a href=www.example.org/page";
        out += std::to_string(random.Next(1000));
        out += ">";
        AppendWords(out, random, 10);
        out += "</a> ";
        break;
    case 4:
        out += "<br>";
        break;
    case 5:
        out += random.Next(2) ? "<p align=center>" : "<p align=right>";
        break;
    case 6:
        out += "</p>";
        break;
    default:
        out += "<u>";
        AppendWords(out, random, 8);
        out += "</u> ";
        break;
    }
}

}  // namespace

CString GenerateMarkup(std::size_t bytes)
{
    std::string out;
    out.reserve(bytes + 64);
    Sequence random;
    while (out.size() < bytes) {
        AppendWords(out, random, 24);
        AppendTagged(out, random);
    }
    out.resize(bytes);
    return CString(out.data(), static_cast<int>(out.size()));
}
