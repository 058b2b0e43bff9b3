#pragma once
// A markup document: read, laid out for a width and a resolution, painted on cairo, with the
// link under a point, one hot link and one focused link; its text and links as a reader takes
// them in.
//
// One document is used from one thread at a time; documents on several threads at once are
// safe, as each owns its fonts. Malformed markup is never an error: it always gives a layout.
// Calls throw only where they say so, and std::bad_alloc when memory runs out.

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvanto/Export.h"
#include "orvanto/Geometry.h"
#include "orvanto/Link.h"
#include "orvanto/Run.h"

namespace orvanto {

// Space kept free on every side of the laid-out text, in pixels.
constexpr int kMargin = 5;
// What the hot link run is drawn in unless the caller says otherwise.
constexpr Color kDefaultHotColor{255, 0, 0};

// How the markup's bytes are read. Tags, attributes and entities are ASCII in both. Windows-1252
// is the original text model: a byte a character, lines broken after any byte that is not an
// ASCII letter. UTF-8 is Unicode text: lines broken by the Unicode Line Breaking Algorithm and
// between grapheme clusters, text shaped by HarfBuzz (ligatures, kerning, marks, joining), right
// to left by the Unicode Bidirectional Algorithm, a sequence that is not valid UTF-8 showing one
// U+FFFD for each maximal subpart, and a character the face lacks coming from a fallback face.
enum class Encoding { Windows1252, Utf8 };

// Where a run of Runs() stands in Text(), in characters, end excluded.
struct TextRun {
    int run;
    int start;
    int end;
};

// The units of Text() a reader steps by.
enum class TextUnit { Word, Sentence, Line };

class ORVANTO_API Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Replaces the markup, its bytes in the encoding, UTF-8 unless told (a NUL byte is dropped).
    // The runs stay those of the last layout until the next Layout. Throws std::length_error,
    // keeping the markup, for markup of 2 GiB or more.
    void SetMarkup(std::string_view markup, Encoding encoding = Encoding::Utf8);
    const std::string& Markup() const;
    Encoding MarkupEncoding() const;

    // Lays the markup out in a view of width x height pixels at dpi dots per inch: inside the
    // view less kMargin on every side, with a document shorter than the view centred
    // vertically. Returns the document height (0 for markup without text). Every link starts
    // cold and none focused. Throws std::invalid_argument for a negative width or height or a
    // dpi below 1.
    int Layout(int width, int height, int dpi = 96);
    // The height the last Layout returned; 0 before the first.
    int Height() const;

    // Paints the runs that meet clip (document pixels, cr's user space) onto cr, the hot link
    // run and the focused link's runs in hotColor and underlined; paints no background. cr's
    // state is kept. Throws std::invalid_argument for a null cr.
    void Paint(cairo_t* cr, const Rect& clip, Color hotColor = kDefaultHotColor) const;

    // The target of the link run under point, in the markup's encoding; none where no link is. The first link run in
    // reading order wins where rectangles overlap.
    std::optional<std::string> LinkAt(Point point) const;
    // Makes the link run under point the one hot run (none: every link cold). Returns the
    // rectangle to repaint, the union of the runs that changed, or none when none did.
    std::optional<Rect> SetHotLinkAt(Point point);
    std::optional<Rect> ClearHotLink();

    // Every run of the last layout, in reading order.
    std::vector<Run> Runs() const;

    // The text as shown in reading order, as UTF-8 whatever the markup's encoding (a broken
    // sequence one U+FFFD): a line feed or tab of the markup a space, a "\n" only where a line
    // break of the markup ends a line, a wrapped line ending with its blank.
    std::string Text() const;
    // The links of the last layout in reading order, an anchor split into runs one link.
    std::vector<Link> Links() const;
    // Every run that shows text, in reading order, with its place in Text().
    std::vector<TextRun> TextRuns() const;
    // Where each unit starts in Text(), in characters, ascending: words and sentences by the
    // Unicode boundaries (in Windows-1252 a word is ASCII letters, as lines break), lines as laid out.
    std::vector<int> TextStarts(TextUnit unit) const;
    // The x of each character edge of run index of Runs(), document pixels, from the first
    // character's leading edge: one more than the run has characters. Throws
    // std::invalid_argument for an index past the runs.
    std::vector<int> CharacterEdges(int run) const;
    // How text outside every tag looks: a run of the base style, with no text and no place.
    static Run BaseStyle();
    // The text height of the base style at the last layout's resolution, the step of a line
    // when scrolling; 0 before the first layout.
    int LineHeight() const;

    // Makes link index of Links() the focused one, drawn as the hot link is (-1: none). Returns
    // the rectangle to repaint, the union of the runs that changed, or none when none did.
    // Throws std::invalid_argument for an index below -1 or past the links.
    std::optional<Rect> FocusLink(int index);
    // The focused link's index in Links(), -1 for none.
    int FocusedLink() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvanto
