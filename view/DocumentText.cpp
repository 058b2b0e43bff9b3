#include "view/DocumentText.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "platform/base/Rect.h"
#include "platform/base/TextEncoding.h"
#include "platform/gdi/FontSelection.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/TextBoundaries.h"

namespace {

// A character of the markup that shows as a blank is a space in the text as shown.
bool ShowsAsSpace(char ch)
{
    return ch == '\n' || ch == '\r' || ch == '\t';
}

bool IsAsciiLetter(unsigned char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

// What the walk finds, in bytes of the layout's encoding; each list is filled unless null.
struct Walk {
    CString* text = nullptr;
    std::vector<DocumentLink>* links = nullptr;
    std::vector<ShownRun>* runs = nullptr;
    std::vector<int>* lineStarts = nullptr;
    // Where each run's text starts, one for every run of the layout.
    std::vector<int>* runStarts = nullptr;
};

// Walks the runs in reading order, counting the text's length.
void WalkDocument(const CMarkupLayout& layout, const Walk& walk)
{
    int length = 0;
    const CTextRun* previous = nullptr;
    // Whether the text so far ends with a blank, which a wrap that dropped blanks then needs not.
    bool endsBlank = false;
    bool previousIsLink = false;
    int nextLink = 0;
    auto append = [&](const char* text, int count) {
        if (walk.text)
            *walk.text += CString(text, count);
        length += count;
        if (count > 0)
            endsBlank = text[count - 1] == ' ';
    };
    for (int i = 0; i < layout.runs.GetSize(); ++i) {
        const auto* run = static_cast<const CTextRun*>(layout.runs.GetAt(i));
        if (previous && run->lineIndex != previous->lineIndex) {
            if (previous->lineEnd == CTextRun::kLineBreaks || previous->lineEnd == CTextRun::kEmptyLine)
                append("\n", 1);
            else if (previous->lineEnd == CTextRun::kLineWrapsAtDroppedBlanks && !endsBlank)
                append(" ", 1);
        }
        if (walk.lineStarts && (!previous || run->lineIndex != previous->lineIndex))
            walk.lineStarts->push_back(length);
        previous = run;
        if (walk.runStarts)
            walk.runStarts->push_back(length);
        if (run->lineEnd == CTextRun::kEmptyLine) {
            previousIsLink = false;
            continue;
        }
        const bool isLink = nextLink < layout.links.GetSize() && layout.links.GetAt(nextLink) == run;
        if (isLink && walk.links) {
            // An anchor split into runs (wrapped, or styled inside) stays one link.
            if (previousIsLink && static_cast<const CTextRun*>(layout.links.GetAt(nextLink - 1))->linkTarget ==
                                      run->linkTarget)
                ++walk.links->back().linkCount;
            else
                walk.links->push_back(DocumentLink{nextLink, 1, length, length});
            ++nextLink;
        }
        const int start = length;
        std::string shown(static_cast<LPCSTR>(run->text), static_cast<size_t>(run->text.GetLength()));
        for (char& ch : shown) {
            if (ShowsAsSpace(ch))
                ch = ' ';
        }
        append(shown.data(), static_cast<int>(shown.size()));
        if (walk.runs)
            walk.runs->push_back(ShownRun{i, start, length});
        if (isLink && walk.links)
            walk.links->back().end = length;
        previousIsLink = isLink;
    }
}

int InCharacters(int position, const std::vector<int>& characterAt)
{
    return characterAt[static_cast<size_t>(position)];
}

}  // namespace

CString DocumentText(const CMarkupLayout& layout, std::vector<DocumentLink>* links)
{
    CString text;
    Walk walk;
    walk.text = &text;
    walk.links = links;
    WalkDocument(layout, walk);
    return text;
}

std::vector<DocumentLink> DocumentLinks(const CMarkupLayout& layout)
{
    std::vector<DocumentLink> links;
    Walk walk;
    walk.links = &links;
    WalkDocument(layout, walk);
    return links;
}

std::vector<int> RunTextStarts(const CMarkupLayout& layout)
{
    std::vector<int> starts;
    starts.reserve(static_cast<size_t>(layout.runs.GetSize()));
    Walk walk;
    walk.runStarts = &starts;
    WalkDocument(layout, walk);
    return starts;
}

DocumentReading ReadDocument(const CMarkupLayout& layout)
{
    CString bytes;
    DocumentReading reading;
    Walk walk;
    walk.text = &bytes;
    walk.links = &reading.links;
    walk.runs = &reading.runs;
    walk.lineStarts = &reading.lineStarts;
    WalkDocument(layout, walk);
    std::vector<int> characterAt;
    reading.text = ToUtf8(layout.encoding, std::string(static_cast<LPCSTR>(bytes), static_cast<size_t>(bytes.GetLength())),
                          characterAt);
    reading.characters = characterAt.empty() ? 0 : characterAt.back();
    if (characterAt.empty())
        characterAt.push_back(0);
    for (DocumentLink& link : reading.links) {
        link.start = InCharacters(link.start, characterAt);
        link.end = InCharacters(link.end, characterAt);
    }
    for (ShownRun& run : reading.runs) {
        run.start = InCharacters(run.start, characterAt);
        run.end = InCharacters(run.end, characterAt);
    }
    for (int& start : reading.lineStarts)
        start = InCharacters(start, characterAt);
    return reading;
}

std::vector<RECT> LinkLineRects(const CMarkupLayout& layout, const DocumentLink& link)
{
    std::vector<RECT> rects;
    int line = -1;
    for (int i = link.firstLink; i < link.firstLink + link.linkCount; ++i) {
        const auto& run = *static_cast<const CTextRun*>(layout.links.GetAt(i));
        if (rects.empty() || run.lineIndex != line)
            rects.push_back(run.rect);
        else
            UnionRect(&rects.back(), &rects.back(), &run.rect);
        line = run.lineIndex;
    }
    return rects;
}

std::vector<int> WordStarts(const DocumentReading& reading, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return UnicodeWordStarts(reading.text);
    // A character of Windows-1252 is one of the reading, whatever its UTF-8 takes: only ASCII
    // letters are looked at, and they are one byte in both.
    std::vector<int> starts;
    bool inWord = false;
    int character = 0;
    for (const char ch : reading.text) {
        const auto byte = static_cast<unsigned char>(ch);
        if ((byte & 0xC0) == 0x80)
            continue;
        const bool letter = IsAsciiLetter(byte);
        if (letter && !inWord)
            starts.push_back(character);
        inWord = letter;
        ++character;
    }
    return starts;
}

std::vector<int> SentenceStarts(const DocumentReading& reading)
{
    return UnicodeSentenceStarts(reading.text);
}

std::vector<int> CharacterEdges(CDC* dc, const CTextRun& run, TextEncoding encoding)
{
    const CTextEncodingScope reading(dc, encoding);
    FontSelection selection(dc);
    selection.Select(std::unique_ptr<CFont>(run.style->CreateStyleFont(dc)));
    const int length = run.text.GetLength();
    std::vector<int> extents(static_cast<size_t>(length), 0);
    SIZE size{0, 0};
    int fit = 0;
    if (length > 0 &&
        !GetTextExtentExPointA(dc->m_hAttribDC, run.text, length, INT_MAX, &fit, extents.data(), &size))
        std::fill(extents.begin(), extents.end(), 0);
    selection.Release();
    const bool rightToLeft = run.bidiLevel % 2 == 1;
    auto at = [&](int extent) { return rightToLeft ? run.rect.right - extent : run.rect.left + extent; };
    std::vector<int> edges{at(0)};
    for (int i = 0; i < length; ++i) {
        // A character's edge is where its last byte ends.
        const bool lastByte = encoding != TextEncoding::Utf8 || i + 1 == length ||
                              (static_cast<unsigned char>(run.text[i + 1]) & 0xC0) != 0x80;
        if (lastByte)
            edges.push_back(at(extents[static_cast<size_t>(i)]));
    }
    return edges;
}

int TextHeight(CDC* dc, const CTextStyle& style)
{
    FontSelection selection(dc);
    selection.Select(std::unique_ptr<CFont>(style.CreateStyleFont(dc)));
    TEXTMETRICA metrics{};
    const int height = GetTextMetricsA(dc->m_hAttribDC, &metrics) ? metrics.tmHeight : 0;
    selection.Release();
    return height;
}
