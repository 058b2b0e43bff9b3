#pragma once
// A markup document: read, laid out for a width and a resolution, painted on cairo, with the
// link under a point, one hot link and one focused link; its text and links as a reader takes
// them in.
//
// One document is used from one thread at a time; documents on several threads at once are
// safe, as each owns its fonts. Malformed markup is never an error: it always gives a layout.
// Calls throw only where they say so, and std::bad_alloc when memory runs out.

#include <cairo.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvanto/Export.h"
#include "orvanto/Geometry.h"
#include "orvanto/Link.h"
#include "orvanto/Run.h"
#include "orvanto/TextRange.h"

namespace orvanto {

// Space kept free on every side of the laid-out text, in pixels.
constexpr int kMargin = 5;
// What the hot link run is drawn in unless the caller says otherwise.
constexpr Color kDefaultHotColor{255, 0, 0};
// What the selection is painted over in unless SetSelectionColor says otherwise.
constexpr Color kDefaultSelectionColor{173, 214, 255};

// How the markup's bytes are read. Tags, attributes and entities are ASCII in both. Windows-1252
// is the original text model: a byte a character, lines broken after any byte that is not an
// ASCII letter. UTF-8 is Unicode text: lines broken by the Unicode Line Breaking Algorithm and
// between grapheme clusters, text shaped by HarfBuzz (ligatures, kerning, marks, joining), right
// to left by the Unicode Bidirectional Algorithm, a sequence that is not valid UTF-8 showing one
// U+FFFD for each maximal subpart, and a character the face lacks coming from a fallback face.
enum class Encoding { Windows1252, Utf8 };

// Which reader takes the bytes: the markup reader, or the HTML reader, which shows an HTML
// document as browsers do by default (blocks, lists, tables as rows, preformatted text, rules,
// links in blue, the full set of character references) and gives its ids and <a name>s as anchors.
enum class Format { Markup, Html };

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

    // The largest markup taken, 256 MiB: the programs refuse a larger file too.
    static constexpr std::size_t kMaxMarkupBytes = std::size_t{256} << 20;

    // Replaces the markup, its bytes in the encoding, UTF-8 unless told (a NUL byte is dropped).
    // The runs stay those of the last layout until the next Layout. Throws std::length_error,
    // keeping the markup, for markup larger than kMaxMarkupBytes.
    void SetMarkup(std::string_view markup, Encoding encoding = Encoding::Utf8);
    // The same, read by the format's reader; the other keeps to markup.
    void SetMarkup(std::string_view markup, Encoding encoding, Format format);
    const std::string& Markup() const;
    Encoding MarkupEncoding() const;
    Format MarkupFormat() const;

    // Lays the markup out in a view of width x height pixels at dpi dots per inch: inside the
    // view less kMargin on every side, with a document shorter than the view centred
    // vertically. Returns the document height (0 for markup without text). Every link starts
    // cold and none focused. Throws std::invalid_argument for a negative width or height or a
    // dpi below 1.
    int Layout(int width, int height, int dpi = 96);
    // The height the last Layout returned; 0 before the first.
    int Height() const;
    // Where a "#name" link leads in the last layout: the document y of the top of the line on which
    // the HTML anchor name (an id, or the name of an <a>; compared byte for byte, in the markup's
    // encoding) stands, the first of that name in reading order. None when there is no such anchor,
    // and always for markup.
    std::optional<int> AnchorTop(std::string_view name) const;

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

    // Selecting and finding: ranges of Text() in characters, valid until the next Layout, which
    // clears the selection.
    //
    // The place in Text() nearest the document point: on the line at its height (the first
    // above the document, the last below it), the character boundary nearest x.
    int TextOffsetAt(Point point) const;
    // The word holding offset by the text model's word boundaries (in Windows-1252 a run of
    // ASCII letters, after any other byte of which a line may break; in UTF-8 those of UAX #29),
    // or the one character there when it is no word's.
    TextRange WordAt(int offset) const;
    // The line holding offset, without its "\n".
    TextRange LineAt(int offset) const;
    // The range's text as UTF-8, lines joined by "\n" as in Text(); start and end in any order.
    std::string TextIn(TextRange range) const;
    // The rectangle of the range's part of each run it meets, in reading order.
    std::vector<Rect> RangeRects(TextRange range) const;
    // Makes range the selection, painted under its text by Paint (start == end: none). Returns
    // the rectangle to repaint, or none when nothing changed. Ranges are clamped to the text.
    std::optional<Rect> SetSelection(TextRange range);
    TextRange Selection() const;
    void SetSelectionColor(Color color);
    // The first match of text starting at or after from (Forward), or the last starting before
    // from (Backward), wrapping around the document: characters compared by Unicode case
    // folding, any run of white space, line ends included, matching any other, so a match may
    // run over runs and lines. None for no match or only white space.
    std::optional<TextRange> Find(std::string_view text, int from, Direction direction = Direction::Forward) const;
    // Every match, in reading order, none overlapping.
    std::vector<TextRange> FindAll(std::string_view text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvanto
