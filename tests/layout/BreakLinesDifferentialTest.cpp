// BreakLines against the step-by-step reference on random markup and widths: every run, every
// piece the cuts leave, every link and the whole font protocol must come out the same.

#include <climits>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layout/BreakLines.h"
#include "markup/SplitMarkup.h"
#include "model/CTextRun.h"
#include "model/DeleteRuns.h"
#include "platform/device/FontEngine.h"
#include "platform/device/ImageDevice.h"
#include "tests/layout/ReferenceBreakLines.h"
#include "tests/support/TestDevice.h"

namespace {

using BreakFunction = void (*)(CDC*, CObArray&, CObArray&, const RECT&, CObArray*);

// The reader's tags, words short and long, every kind of white space and line break, and the
// sizes from the smallest to one that saturates widths.
const char* const kFragments[] = {
    "<b>", "</b>", "<i>", "</i>", "<u>", "</u>", "<em>", "<strong>", "<br>", "<p align=center>",
    "<p align=right>", "</p>", "<center>", "</center>", "<a href=x>", "<a href=www.example.org>", "</a>",
    "<font size=1>", "<font size=7>", "<font size=+4>", "<font size=-2>", "<font size=2147483647>", "</font>",
    "<font face=\"Courier New\">", "<font face=Arial>", "<font face=\"Times New Roman\">",
    "<font face=Nowhere>", "<font color=red>", "a", "ab", "word", "hello", "Orvanto", "12", ".", ",", "-", "'",
    " ", " ", " ", "  ", "\t", "\r\n", "\r\n", "\r", "\n", "\r\n\r\n", "\r\r\n", "\x0b", "&amp;", "&lt;", "\xe9",
    "\x80", "\x01", "\x7f",
};

std::string RandomMarkup(std::mt19937& random)
{
    std::string out;
    const int parts = std::uniform_int_distribution<int>(0, 70)(random);
    for (int i = 0; i < parts; ++i) {
        const unsigned pick = random() % 16;
        if (pick == 0) {
            out += static_cast<char>(random() % 256);
        } else if (pick == 1) {
            // A word longer than most lines.
            const int length = std::uniform_int_distribution<int>(10, 160)(random);
            for (int j = 0; j < length; ++j)
                out += static_cast<char>('a' + random() % 26);
        } else {
            out += kFragments[random() % (sizeof kFragments / sizeof *kFragments)];
        }
    }
    return out;
}

// Characters of two, three and four bytes, and sequences broken in every way.
const char* const kUtf8Fragments[] = {
    "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x9A\x80", "\xE4\xB8\xAD\xE6\x96\x87", "\xCE\xB1\xCE\xB2",
    "\xD0\xB4", "\xE2\x80\x94", "caf\xC3\xA9", "\xE2\x82", "\xF0\x9F\x98", "\x80", "\xBF\xBF", "\xFF",
    "\xC0\xAF", "\xED\xA0\x80", "\xEF\xBB\xBF",
    // A soft hyphen, a combining mark, an ideographic full stop, a hyphenated pair.
    "\xC2\xAD", "e\xCC\x81", "\xE3\x80\x82", "well-known", " \xCD\x85",
};

// Markup as RandomMarkup makes it, with UTF-8 characters among it and long words of them.
std::string RandomUtf8Markup(std::mt19937& random)
{
    std::string out;
    const int parts = std::uniform_int_distribution<int>(0, 70)(random);
    for (int i = 0; i < parts; ++i) {
        const unsigned pick = random() % 8;
        if (pick < 3) {
            out += kUtf8Fragments[random() % (sizeof kUtf8Fragments / sizeof *kUtf8Fragments)];
        } else if (pick == 3) {
            const int length = std::uniform_int_distribution<int>(5, 30)(random);
            for (int j = 0; j < length; ++j)
                out += kUtf8Fragments[random() % 7];
        } else {
            out += kFragments[random() % (sizeof kFragments / sizeof *kFragments)];
        }
    }
    return out;
}

RECT RandomRect(std::mt19937& random)
{
    static const int kLefts[] = {0, 5, -7, 100};
    static const int kWidths[] = {-100, -1, 0, 1, 2, 3, 5, 8, 13, 21, 40, 77, 100, 390, 800, 100000};
    const int left = kLefts[random() % 4];
    const int top = static_cast<int>(random() % 3) * 4 - 3;
    switch (random() % 24) {
    case 0: return RECT{left, top, INT_MAX, 0};
    case 1: return RECT{left, top, INT_MIN, 0};
    default: return RECT{left, top, left + kWidths[random() % 16], 0};
    }
}

std::string Describe(const CTextRun& r)
{
    char line[256];
    std::snprintf(line, sizeof line, "@%d,%d,%d,%d a%d #%d al%d h%d [%s %.17g b%d i%d u%d cs%d c%06x hs%d] ",
                  static_cast<int>(r.rect.left), static_cast<int>(r.rect.top), static_cast<int>(r.rect.right),
                  static_cast<int>(r.rect.bottom), r.ascent, r.lineIndex, r.alignment, r.hot,
                  static_cast<const char*>(r.style->face), r.style->pointSize, r.style->bold, r.style->italic,
                  r.style->underline, r.style->charSet, static_cast<unsigned>(r.style->color), r.style->htmlSize);
    return "'" + std::string(r.text, static_cast<size_t>(r.text.GetLength())) + "'" + line +
           std::string(r.linkTarget);
}

struct Outcome {
    std::vector<std::string> pieces;
    std::vector<std::string> runs;
    // Index in runs of every link run.
    std::vector<int> links;
    std::string protocol;
};

void Record(Outcome& out, const CObArray& pieces, const CObArray& runs, const CObArray& links)
{
    std::map<const CObject*, int> index;
    for (int i = 0; i < runs.GetSize(); ++i) {
        index[runs[i]] = i;
        out.runs.push_back(Describe(*static_cast<CTextRun*>(runs[i])));
    }
    for (int i = 0; i < pieces.GetSize(); ++i)
        out.pieces.push_back(Describe(*static_cast<CTextRun*>(pieces[i])));
    for (int i = 0; i < links.GetSize(); ++i)
        out.links.push_back(index.count(links[i]) ? index[links[i]] : -1);
}

// What the device measured in, font by font as each selection asks for it (a selection of what
// was selected already says nothing), then what is left: fonts made and not deleted, and fonts
// deleted while selected. Whether a font is made for each piece or for each look is the line
// breaker's own business; other calls are named by kind.
std::string FontUse(const std::vector<DeviceCall>& calls, HFONT own)
{
    std::map<HFONT, std::string> specs;
    std::string selected;
    std::string out;
    int live = 0;
    int deletedSelected = 0;
    for (const DeviceCall& call : calls) {
        if (call.kind == DeviceCall::FontCreated) {
            specs[call.font] = "(" + call.spec.face + "," + std::to_string(call.spec.height) + "," +
                               std::to_string(call.spec.weight) + "," + std::to_string(call.spec.italic) +
                               std::to_string(call.spec.underline) + ")";
            ++live;
        } else if (call.kind == DeviceCall::FontDeleted) {
            if (call.selected)
                ++deletedSelected;
            else
                --live;
        } else if (call.kind == DeviceCall::Select) {
            const std::string now = call.font == own ? "*" : specs.count(call.font) ? specs[call.font] : "?";
            if (now != selected)
                out += " S" + now;
            selected = now;
        } else {
            out += " " + std::to_string(static_cast<int>(call.kind));
        }
    }
    return out + " | live " + std::to_string(live) + ", deleted selected " + std::to_string(deletedSelected);
}

class Breaking {
public:
    Breaking(const std::string& markup, const RECT& rect, bool withLinks,
             TextEncoding encoding = TextEncoding::Windows1252)
        : markup_(markup.data(), static_cast<int>(markup.size())), rect_(rect), withLinks_(withLinks),
          encoding_(encoding)
    {
    }

    // On the recording device; byteAdvances as RecordingBackend takes them.
    Outcome OnRecording(BreakFunction breakLines, const std::vector<int>& byteAdvances) const
    {
        TestDevice device;
        device.backend.byteAdvances = byteAdvances;
        Outcome out = Run(breakLines, &device.dc);
        out.protocol = FontUse(device.backend.calls, device.ownFont);
        return out;
    }

    // On the image device with real fonts: no selections are recorded there, so the font that
    // is selected afterwards is checked to be the device's own.
    Outcome OnImage(BreakFunction breakLines, FontEngine& fonts) const
    {
        ImageDevice image(fonts, 8, 8);
        // Made before the device context, so that it is no longer selected when it goes.
        CFont own;
        own.Attach(CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Own"));
        CDC dc;
        dc.Attach(image.CreateDC());
        dc.SelectObject(&own);
        std::vector<DeviceCall> log;
        Outcome out;
        {
            FontWatch watch(&log);
            out = Run(breakLines, &dc);
        }
        CFont probe;
        probe.Attach(CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Probe"));
        out.protocol = FontUse(log, own) + (dc.SelectObject(&probe) == &own ? " own font back" : " own font lost");
        dc.SelectObject(&own);
        return out;
    }

    // The reader's pieces handed to the line breaker one at a time as they are read, as a layout
    // hands them; there is no list of pieces to record.
    Outcome StreamedOnRecording(const std::vector<int>& byteAdvances) const
    {
        TestDevice device;
        device.backend.byteAdvances = byteAdvances;
        CObArray runs;
        CObArray links;
        const CTextEncodingScope reading(&device.dc, encoding_);
        CLineBreakSink breaker(&device.dc, runs, rect_, withLinks_ ? &links : nullptr);
        SplitMarkup(markup_, CTextStyle(), breaker, 0);
        breaker.Finish();
        Outcome out;
        Record(out, CObArray(), runs, links);
        DeleteRuns(&runs);
        out.protocol = FontUse(device.backend.calls, device.ownFont);
        return out;
    }

private:
    Outcome Run(BreakFunction breakLines, CDC* dc) const
    {
        CObArray pieces;
        CObArray runs;
        CObArray links;
        SplitMarkup(markup_, CTextStyle(), pieces, 0);
        const CTextEncodingScope reading(dc, encoding_);
        breakLines(dc, pieces, runs, rect_, withLinks_ ? &links : nullptr);
        Outcome out;
        Record(out, pieces, runs, links);
        DeleteRuns(&pieces);
        DeleteRuns(&runs);
        return out;
    }

    CString markup_;
    RECT rect_;
    bool withLinks_;
    TextEncoding encoding_;
};

std::string Case(const std::string& markup, const RECT& rect)
{
    std::string shown;
    for (char ch : markup)
        shown += ch == '\r' ? std::string("\\r") : ch == '\n' ? std::string("\\n") : std::string(1, ch);
    return "markup '" + shown + "' in " + std::to_string(rect.left) + ".." + std::to_string(rect.right);
}

// The first run where the two lists part, for a failure that the whole lists would bury.
std::string FirstDifference(const std::vector<std::string>& fast, const std::vector<std::string>& reference)
{
    size_t i = 0;
    while (i < fast.size() && i < reference.size() && fast[i] == reference[i])
        ++i;
    const auto at = [&](const std::vector<std::string>& runs) { return i < runs.size() ? runs[i] : "(none)"; };
    return "run " + std::to_string(i) + ": " + at(fast) + " against " + at(reference);
}

void ExpectSame(const Outcome& fast, const Outcome& reference, const std::string& what)
{
    EXPECT_EQ(fast.runs, reference.runs) << FirstDifference(fast.runs, reference.runs) << "\n" << what;
    EXPECT_EQ(fast.pieces, reference.pieces) << what;
    EXPECT_EQ(fast.links, reference.links) << what;
    EXPECT_EQ(fast.protocol, reference.protocol) << what;
}

// Widths 0 to 3 times the font's advance, a quarter of the bytes without any.
std::vector<int> RandomAdvances(std::mt19937& random)
{
    std::vector<int> advances(256);
    for (int& a : advances)
        a = static_cast<int>(random() % 4);
    advances[' '] = static_cast<int>(random() % 2);
    return advances;
}

}  // namespace

TEST(BreakLinesDifferential, SameRunsPiecesAndFontsAsTheReferenceOnTheRecordingDevice)
{
    std::mt19937 random(1907);
    for (int round = 0; round < 3000 && !HasFailure(); ++round) {
        const std::string markup = RandomMarkup(random);
        const RECT rect = RandomRect(random);
        const Breaking breaking(markup, rect, random() % 4 != 0);
        const std::vector<int> advances = round % 2 ? RandomAdvances(random) : std::vector<int>();
        ExpectSame(breaking.OnRecording(BreakLines, advances), breaking.OnRecording(ReferenceBreakLines, advances),
                   Case(markup, rect));
    }
}

TEST(BreakLinesDifferential, PiecesStreamedGiveTheSameRunsLinksAndFontsAsAList)
{
    std::mt19937 random(4099);
    for (int round = 0; round < 2000 && !HasFailure(); ++round) {
        const std::string markup = RandomMarkup(random);
        const RECT rect = RandomRect(random);
        const Breaking breaking(markup, rect, random() % 4 != 0);
        const std::vector<int> advances = round % 2 ? RandomAdvances(random) : std::vector<int>();
        Outcome listed = breaking.OnRecording(BreakLines, advances);
        listed.pieces.clear();
        ExpectSame(breaking.StreamedOnRecording(advances), listed, Case(markup, rect));
    }
}

TEST(BreakLinesDifferential, SameRunsPiecesAndFontsAsTheReferenceWithRealFonts)
{
    FontEngine fonts;
    std::mt19937 random(2718);
    for (int round = 0; round < 1000 && !HasFailure(); ++round) {
        const std::string markup = RandomMarkup(random);
        const RECT rect = RandomRect(random);
        const Breaking breaking(markup, rect, true);
        const Outcome fast = breaking.OnImage(BreakLines, fonts);
        ExpectSame(fast, breaking.OnImage(ReferenceBreakLines, fonts), Case(markup, rect));
        EXPECT_NE(fast.protocol.find("own font back"), std::string::npos) << Case(markup, rect);
    }
}

// Widths saturate at the largest LONG when a huge font meets a long text: prefix extents must
// saturate as whole measures do.
TEST(BreakLinesDifferential, SameRunsWhereWidthsSaturate)
{
    std::string words;
    for (int i = 0; i < 1200; ++i)
        words += i % 7 ? "word " : "x";
    const std::string markups[] = {"<font size=2147483647>" + words, "<font size=2147483647>" + std::string(5000, 'w'),
                                   "<b><font size=2147483647>" + words + "\r\n" + words};
    const RECT rects[] = {{0, 0, INT_MAX, 0}, {INT_MIN, 0, INT_MAX, 0}, {-5, 0, INT_MAX - 3, 0}, {0, 0, 1 << 30, 0}};
    std::vector<int> advances(256, 1);
    advances['w'] = 3;
    advances['o'] = 0;
    for (const std::string& markup : markups)
        for (const RECT& rect : rects)
            for (const auto& byteAdvances : {std::vector<int>(), advances}) {
                const Breaking breaking(markup, rect, true);
                ExpectSame(breaking.OnRecording(BreakLines, byteAdvances),
                           breaking.OnRecording(ReferenceBreakLines, byteAdvances), Case(markup.substr(0, 40), rect));
            }
}

TEST(BreakLinesDifferential, SameRunsAsTheReferenceOnUtf8Text)
{
    std::mt19937 random(65001);
    for (int round = 0; round < 500 && !HasFailure(); ++round) {
        const std::string markup = RandomUtf8Markup(random);
        const RECT rect = RandomRect(random);
        const Breaking breaking(markup, rect, true, TextEncoding::Utf8);
        // Shaped text kerns and joins, so that a prefix does not measure alone as it does inside
        // its word: with real fonts the line breaker is checked by the properties of its lines.
        const std::vector<int> advances = round % 2 ? RandomAdvances(random) : std::vector<int>();
        ExpectSame(breaking.OnRecording(BreakLines, advances), breaking.OnRecording(ReferenceBreakLines, advances),
                   Case(markup, rect));
    }
}
