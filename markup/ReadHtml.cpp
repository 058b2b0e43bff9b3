#include "markup/ReadHtml.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "markup/ApplyFontSize.h"
#include "markup/HtmlCharacterReference.h"
#include "markup/HtmlElements.h"
#include "markup/HtmlTokenizer.h"
#include "markup/ParseColorValue.h"
#include "platform/base/Win32Types.h"

namespace {

using E = HtmlElement;

// Browsers' default style sheet, relative to a 16 px font: lists, quotations and definitions
// indent by 40 px, monospace text is 13 px, smaller and larger text a sixth less and a fifth more.
constexpr double kIndentEms = 2.5;
constexpr double kMonospaceScale = 13.0 / 16.0;
constexpr double kSmallerScale = 5.0 / 6.0;
constexpr double kLargerScale = 1.2;
constexpr double kHeadingScale[] = {2.0, 1.5, 1.17, 1.0, 0.83, 0.67};
constexpr COLORREF kLinkColor = RGB(0, 0, 238);
constexpr COLORREF kRuleColor = RGB(128, 128, 128);
constexpr COLORREF kMarkHighlight = RGB(255, 255, 0);
// A CSS pixel in points.
constexpr double kPixelPoints = 0.75;
constexpr int kTabWidth = 8;
// What stands between two cells of a table row, where the sink lays out no grids.
constexpr char kCellGap[] = "   ";
// Tables nested deeper are rows of cells a gap apart: a cell's content is laid out twice, to
// measure it and to place it, and so a grid in a grid four times.
constexpr int kMaxGridDepth = 2;

bool IsSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f';
}

// Part of a word: neither white space nor NUL, which shows nothing.
bool IsWordByte(char ch)
{
    return !IsSpace(ch) && ch != '\0';
}

bool IsHeading(E element)
{
    return element >= E::H1 && element <= E::H6;
}

bool IsList(E element)
{
    return element == E::Ul || element == E::Ol || element == E::Menu;
}

char Fold(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool EqualsFolded(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Fold(text[i]) != lower[i])
            return false;
    }
    return true;
}

// A whole number with blanks around it, as list numbers are written; false for anything else.
bool ParseNumber(std::string_view text, int& number)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative || (!text.empty() && text.front() == '+'))
        text.remove_prefix(1);
    if (text.empty())
        return false;
    long long value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            return false;
        value = std::min<long long>(value * 10 + (ch - '0'), 1000000000);
    }
    number = static_cast<int>(negative ? -value : value);
    return true;
}

std::string Roman(int number, bool upper)
{
    static const struct {
        int value;
        const char* digits;
    } kRoman[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
                  {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},   {4, "iv"},  {1, "i"}};
    std::string text;
    for (const auto& step : kRoman) {
        for (; number >= step.value; number -= step.value)
            text += step.digits;
    }
    if (upper)
        std::transform(text.begin(), text.end(), text.begin(), [](char ch) { return static_cast<char>(ch - 32); });
    return text;
}

std::string Alphabetic(int number, bool upper)
{
    std::string text;
    for (; number > 0; number = (number - 1) / 26)
        text.insert(text.begin(), static_cast<char>((upper ? 'A' : 'a') + (number - 1) % 26));
    return text;
}

// A numbered list's marker as browsers write it; numbers the style cannot write are decimal.
std::string NumberMarker(int number, char type)
{
    if ((type == 'i' || type == 'I') && number > 0 && number < 4000)
        return Roman(number, type == 'I') + ". ";
    if ((type == 'a' || type == 'A') && number > 0)
        return Alphabetic(number, type == 'A') + ". ";
    return std::to_string(number) + ". ";
}

// The list type a type attribute asks for, else fallback.
char ListType(const std::string_view* value, char fallback)
{
    if (!value)
        return fallback;
    if (value->size() == 1 && std::string_view("1aAiI").find(value->front()) != std::string_view::npos)
        return value->front();
    if (EqualsFolded(*value, "disc"))
        return 'd';
    if (EqualsFolded(*value, "circle"))
        return 'c';
    if (EqualsFolded(*value, "square"))
        return 's';
    return fallback;
}

struct Frame {
    E element = E::Html;
    // The name as written, for elements the reader does not know: where it stands in the
    // reader's unknownNames_, which a frame need not copy.
    std::uint32_t nameStart = 0;
    std::uint32_t nameLength = 0;
    bool block = false;
    // Points of room below, once the element ends.
    double marginBelow = 0;
    CTextStyle style;
    CString link;
    short alignment = 0;
    // Points from the left edge.
    double indent = 0;
    bool hidden = false;
    bool pre = false;
    // Lists: how many hold this one, itself included; the next item's number and the markers.
    int listLevel = 0;
    int nextNumber = 1;
    char listType = 'd';
    // Rows: the cells so far.
    int cells = 0;
    // A table handed over as a grid, and a cell of one.
    bool grid = false;
    bool gridCell = false;
};

class HtmlReader {
public:
    HtmlReader(TextEncoding encoding, const CTextStyle& baseStyle, CPieceSink& sink, int defaultAlignment)
        : encoding_(encoding), sink_(sink), basePoints_(baseStyle.pointSize)
    {
        Frame base;
        base.style = baseStyle;
        base.alignment = static_cast<short>(static_cast<unsigned short>(defaultAlignment & 0xFFFF));
        frames_.reserve(kMaxHtmlDepth + 1);
        frames_.push_back(base);
    }

    void Read(std::string_view html)
    {
        HtmlTokenizer tokens(html);
        for (const HtmlToken* token = &tokens.Next(); token->type != HtmlToken::End; token = &tokens.Next()) {
            if (sink_.Stopped())
                return;
            if (token->type == HtmlToken::Text)
                Text(*token);
            else if (token->type == HtmlToken::StartTag)
                StartTag(*token);
            else
                EndTag(*token);
        }
        // A grid left open ends with the text.
        for (std::size_t i = 1; i < frames_.size(); ++i) {
            if (frames_[i].grid) {
                PopThrough(i);
                break;
            }
        }
        Flush();
        if (marker_)
            MarkerLine();
        for (const CString& name : pendingAnchors_)
            sink_.AddAnchor(name);
    }

private:
    Frame& Top() { return frames_.back(); }

    std::string_view Name(const Frame& frame) const
    {
        return std::string_view(unknownNames_).substr(frame.nameStart, frame.nameLength);
    }

    void Text(const HtmlToken& token)
    {
        std::string_view text = token.text;
        if (Top().element == E::Head && text.find_first_not_of(" \t\n\r\f") != std::string_view::npos)
            PopThrough(frames_.size() - 1);
        if (Top().hidden)
            return;
        const bool references = !token.raw && text.find('&') != std::string_view::npos;
        if (references && !Top().pre) {
            DecodeReferences(text, false, encoding_, [this](std::string_view piece) { FlowText(piece); });
            return;
        }
        // Preformatted text is decoded whole: a carriage return and a line feed are one break
        // however they are written.
        if (references) {
            decoded_.clear();
            AppendDecoded(decoded_, text, false, encoding_);
            text = decoded_;
        }
        if (Top().pre)
            PreText(text);
        else
            FlowText(text);
    }

    // Runs of white space are one space, and none starts a line. Words a single space apart, as
    // most text is written, are copied as one stretch.
    void FlowText(std::string_view text)
    {
        const char* pos = text.data();
        const char* const end = pos + text.size();
        while (pos < end) {
            if (!IsWordByte(*pos)) {
                if (*pos != '\0')
                    pendingSpace_ = !atLineStart_;
                ++pos;
                continue;
            }
            const char* stretchEnd = pos + 1;
            while (stretchEnd < end) {
                if (IsWordByte(*stretchEnd))
                    ++stretchEnd;
                else if (*stretchEnd == ' ' && stretchEnd + 1 < end && IsWordByte(stretchEnd[1]))
                    stretchEnd += 2;
                else
                    break;
            }
            if (atLineStart_)
                StartLine();
            else if (pendingSpace_ && pos > text.data() && pos[-1] == ' ')
                --pos;  // the one space before the stretch goes with it
            else if (pendingSpace_)
                text_ += ' ';
            pendingSpace_ = false;
            text_.append(pos, static_cast<std::size_t>(stretchEnd - pos));
            pos = stretchEnd;
        }
    }

    // As written, a line feed (or a carriage return, or both) ending the line and tabs reaching the
    // next stop of eight columns.
    void PreText(std::string_view text)
    {
        const char* pos = text.data();
        const char* const end = pos + text.size();
        while (pos < end) {
            char ch = *pos;
            const bool skip = skipNewline_;
            skipNewline_ = false;
            if (ch == '\0') {
                ++pos;
                continue;
            }
            if (ch == '\r') {
                if (pos + 1 < end && pos[1] == '\n')
                    ++pos;
                ch = '\n';
            }
            if (ch == '\n') {
                if (!skip)
                    ForcedBreak();
                ++pos;
                continue;
            }
            if (atLineStart_)
                StartLine();
            if (ch == '\t') {
                const int spaces = kTabWidth - column_ % kTabWidth;
                text_.append(static_cast<std::size_t>(spaces), ' ');
                column_ += spaces;
                ++pos;
                continue;
            }
            // The bytes up to the next one that is not copied as it stands, in one go.
            const char* stretchEnd = pos;
            while (stretchEnd < end && *stretchEnd != '\0' && *stretchEnd != '\r' && *stretchEnd != '\n' &&
                   *stretchEnd != '\t')
                ++stretchEnd;
            text_.append(pos, static_cast<std::size_t>(stretchEnd - pos));
            if (encoding_ == TextEncoding::Windows1252) {
                column_ += static_cast<int>(stretchEnd - pos);
            } else {
                for (; pos < stretchEnd; ++pos)
                    column_ += (static_cast<unsigned char>(*pos) & 0xC0) != 0x80;
            }
            pos = stretchEnd;
        }
    }

    // The first text of a line: the block's format if it changed or room goes above, then the
    // anchors that wait for the line.
    void StartLine()
    {
        // A block of the item that indents further than the item leaves its marker a line of its own.
        if (marker_ && marker_->indent != Top().indent)
            MarkerLine();
        CBlockFormat block;
        block.indent = Top().indent;
        block.noWrap = Top().pre ? 1 : 0;
        block.spaceBefore = shownAny_ ? pendingMargin_ : 0;
        if (block.spaceBefore > 0 || block.indent != sentBlock_.indent || block.noWrap != sentBlock_.noWrap) {
            Flush();
            sink_.SetBlock(block);
            sentBlock_ = block;
        }
        pendingMargin_ = 0;
        atLineStart_ = false;
        shownAny_ = true;
        column_ = 0;
        for (const CString& name : pendingAnchors_)
            sink_.AddAnchor(name);
        pendingAnchors_.clear();
        if (marker_) {
            sink_.AddMarker(marker_->text, marker_->style);
            marker_.reset();
        }
    }

    // The item's marker on a line of its own, where its item shows no line of text to stand on.
    void MarkerLine()
    {
        CBlockFormat block;
        block.indent = marker_->indent;
        block.spaceBefore = shownAny_ ? pendingMargin_ : 0;
        if (block.spaceBefore > 0 || block.indent != sentBlock_.indent || sentBlock_.noWrap) {
            Flush();
            sink_.SetBlock(block);
            sentBlock_ = block;
        }
        pendingMargin_ = 0;
        shownAny_ = true;
        sink_.AddMarker(marker_->text, marker_->style);
        marker_.reset();
        PutLineBreak();
    }

    void Flush()
    {
        if (text_.empty())
            return;
        const Frame& top = Top();
        sink_.AddPiece(CString(text_.data(), static_cast<int>(text_.size())), top.style, top.alignment, top.link);
        text_.clear();
    }

    void PutLineBreak()
    {
        static const CString lineBreak("\r\n");
        Flush();
        const Frame& top = Top();
        sink_.AddPiece(lineBreak, top.style, top.alignment, top.link);
        atLineStart_ = true;
        pendingSpace_ = false;
        column_ = 0;
    }

    // Ends a line that holds text.
    void EndLine()
    {
        pendingSpace_ = false;
        if (!atLineStart_)
            PutLineBreak();
    }

    // Ends the line even when it is empty, as <br> and a line feed of pre do.
    void ForcedBreak()
    {
        if (atLineStart_)
            StartLine();
        PutLineBreak();
    }

    void BlockStart(double margin)
    {
        EndLine();
        pendingMargin_ = std::max(pendingMargin_, margin);
    }

    // An attribute's value with its references decoded, in buffer if it has any: most have none
    // and are taken as they stand.
    std::string_view DecodedValue(std::string_view value, std::string& buffer) const
    {
        if (value.find('&') == std::string_view::npos)
            return value;
        buffer.clear();
        AppendDecoded(buffer, value, true, encoding_);
        return buffer;
    }

    CString DecodedValue(std::string_view value)
    {
        const std::string_view decoded = DecodedValue(value, decoded_);
        return CString(decoded.data(), static_cast<int>(decoded.size()));
    }

    void Anchor(std::string_view value)
    {
        if (value.empty())
            return;
        const CString anchor = DecodedValue(value);
        if (atLineStart_) {
            pendingAnchors_.push_back(anchor);
        } else {
            Flush();
            sink_.AddAnchor(anchor);
        }
    }

    // The innermost open element that is what matches says, searched no further than one that
    // stop says bounds it; 0 (the document) for none. Searched only when one of the elements
    // match may take is open, so that deep documents are not searched tag after tag.
    template <typename Match, typename Stop>
    std::size_t FindOpen(std::initializer_list<E> elements, Match match, Stop stop) const
    {
        if (std::none_of(elements.begin(), elements.end(),
                         [this](E element) { return open_[static_cast<std::size_t>(element)] > 0; }))
            return 0;
        for (std::size_t i = frames_.size() - 1; i > 0; --i) {
            if (match(frames_[i]))
                return i;
            if (stop(frames_[i]))
                return 0;
        }
        return 0;
    }

    void PopFrame()
    {
        Frame& top = Top();
        if (top.element == E::Q && !top.hidden)
            AppendCharacterText(0x201D);
        Flush();
        if (top.element == E::Li && marker_)
            MarkerLine();
        if (top.gridCell) {
            if (marker_)
                MarkerLine();
            // Anchors that wait for a line lead to the cell's end, not past the table.
            for (const CString& name : pendingAnchors_)
                sink_.AddAnchor(name);
            pendingAnchors_.clear();
            StartCellLines();
        }
        if (top.grid)
            EndGrid();
        if (top.block && !top.hidden) {
            EndLine();
            pendingMargin_ = std::max(pendingMargin_, top.marginBelow);
        }
        --open_[static_cast<std::size_t>(top.element)];
        if (top.element == E::Unknown)
            unknownNames_.resize(top.nameStart);
        frames_.pop_back();
    }

    void PopThrough(std::size_t index)
    {
        while (index > 0 && frames_.size() > index)
            PopFrame();
    }

    void AppendCharacterText(char32_t ch)
    {
        std::string text;
        AppendCharacter(text, ch, encoding_);
        FlowText(text);
    }

    void ClosePInButtonScope()
    {
        PopThrough(FindOpen({E::P}, [](const Frame& f) { return f.element == E::P; },
                            [](const Frame& f) {
                                return f.element == E::Table || f.element == E::Td || f.element == E::Th ||
                                       f.element == E::Caption || f.element == E::Button;
                            }));
    }

    // An item closes the open item of its list, looked for as far as the first block that is no
    // div, p or address.
    template <typename IsItem>
    void CloseItem(std::initializer_list<E> items, IsItem isItem)
    {
        PopThrough(FindOpen(items, isItem, [](const Frame& f) {
            return f.block && f.element != E::Div && f.element != E::P && f.element != E::Address;
        }));
    }

    void AutoClose(const HtmlElementTraits& traits)
    {
        const E element = traits.element;
        if (traits.block)
            ClosePInButtonScope();
        if (IsHeading(element) && IsHeading(Top().element))
            PopFrame();
        if (element == E::Li)
            CloseItem({E::Li}, [](const Frame& f) { return f.element == E::Li; });
        if (element == E::Dt || element == E::Dd)
            CloseItem({E::Dt, E::Dd}, [](const Frame& f) { return f.element == E::Dt || f.element == E::Dd; });
        const auto isTable = [](const Frame& f) { return f.element == E::Table; };
        if (element == E::Tr || element == E::TableSection)
            PopThrough(FindOpen({E::Tr}, [](const Frame& f) { return f.element == E::Tr; }, isTable));
        if (element == E::Td || element == E::Th) {
            PopThrough(FindOpen({E::Td, E::Th}, [](const Frame& f) { return f.element == E::Td || f.element == E::Th; },
                                [](const Frame& f) { return f.element == E::Tr || f.element == E::Table; }));
        }
        if (element == E::A)
            PopThrough(FindOpen({E::A}, [](const Frame& f) { return f.element == E::A; },
                                [](const Frame&) { return false; }));
    }

    void StartTag(const HtmlToken& token)
    {
        const HtmlElementTraits traits = FindHtmlElement(token.name);
        const E element = traits.element;
        if (Top().element == E::Head && !BelongsInHead(token.name))
            PopFrame();
        if (element == E::Html || element == E::Body)
            return;
        // A space before an inline element belongs to the text before it.
        if (!traits.block && !traits.isVoid && pendingSpace_ && !atLineStart_ && !Top().hidden) {
            text_ += ' ';
            pendingSpace_ = false;
        }
        Flush();
        AutoClose(traits);
        const bool hidden = Top().hidden;
        if (traits.isVoid) {
            if (!hidden)
                VoidElement(token, traits);
            return;
        }
        if (frames_.size() > static_cast<std::size_t>(kMaxHtmlDepth)) {
            if (traits.block && !hidden)
                BlockStart(traits.margin * Top().style.pointSize);
            return;
        }
        Frame frame = Top();
        frame.element = element;
        if (element == E::Unknown) {
            frame.nameStart = static_cast<std::uint32_t>(unknownNames_.size());
            frame.nameLength = static_cast<std::uint32_t>(token.name.size());
            unknownNames_.append(token.name);
        }
        frame.block = traits.block;
        frame.cells = 0;
        frame.grid = false;
        frame.gridCell = false;
        frame.hidden = hidden || element == E::Hidden || element == E::Title || element == E::Head ||
                       token.Attribute("hidden");
        const bool nestedList = IsList(element) && frame.listLevel > 0;
        const bool gridCell = (element == E::Td || element == E::Th) && !frame.hidden && InGrid();
        // Browsers centre a header cell's text.
        if (gridCell && element == E::Th)
            frame.alignment = 1;
        Style(token, frame);
        frame.marginBelow = nestedList ? 0 : traits.margin * frame.style.pointSize;
        if (!frame.hidden) {
            if (traits.block)
                BlockStart(frame.marginBelow);
            if (gridCell)
                GridCell(token, frame);
            else if (element == E::Td || element == E::Th)
                Cell();
            if (element == E::Tr && InGrid()) {
                Flush();
                sink_.StartRow();
            }
            if (element == E::Table && sink_.TakesTables() && gridTables_ < kMaxGridDepth)
                StartGrid(token, frame);
        }
        if (element == E::Pre || element == E::Listing || element == E::Textarea)
            skipNewline_ = true;
        ++open_[static_cast<std::size_t>(element)];
        frames_.push_back(std::move(frame));
        if (Top().hidden)
            return;
        if (element == E::Li)
            Marker(token);
        if (element == E::Q)
            AppendCharacterText(0x201C);
        if (const std::string_view* id = token.Attribute("id"))
            Anchor(*id);
        if (element == E::A) {
            if (const std::string_view* name = token.Attribute("name"))
                Anchor(*name);
        }
    }

    void VoidElement(const HtmlToken& token, const HtmlElementTraits& traits)
    {
        if (traits.element == E::Br) {
            ForcedBreak();
        } else if (traits.element == E::Hr) {
            const double margin = traits.margin * Top().style.pointSize;
            BlockStart(margin);
            StartLine();
            CTextStyle rule = Top().style;
            rule.color = kRuleColor;
            sink_.AddRule(rule);
            atLineStart_ = true;
            pendingMargin_ = margin;
        } else if (traits.element == E::Img) {
            if (const std::string_view* alt = token.Attribute("alt")) {
                FlowText(DecodedValue(*alt, decoded_));
            }
        }
        if (const std::string_view* id = token.Attribute("id"))
            Anchor(*id);
    }

    void Style(const HtmlToken& token, Frame& frame)
    {
        CTextStyle& style = frame.style;
        const E element = frame.element;
        switch (element) {
        case E::B:
        case E::Strong:
        case E::Th:
            style.bold = 1;
            break;
        case E::I:
        case E::Em:
        case E::Italic:
        case E::Address:
            style.italic = 1;
            break;
        case E::U:
            style.underline = 1;
            break;
        case E::Mono:
        case E::Pre:
        case E::Listing:
        case E::Xmp:
        case E::Plaintext:
        case E::Textarea:
            style.face = "Courier New";
            style.pointSize *= kMonospaceScale;
            frame.pre = element != E::Mono;
            break;
        case E::Big:
            style.pointSize *= kLargerScale;
            break;
        case E::Small:
            style.pointSize *= kSmallerScale;
            break;
        case E::Sub:
        case E::Sup:
            // Shifted from the parent's baseline by a fifth (sub) or a third (sup) of its size and a pixel.
            style.rise += (element == E::Sup ? 1 : -1) *
                          (style.pointSize / (element == E::Sup ? 3.0 : 5.0) + kPixelPoints);
            style.pointSize *= kSmallerScale;
            break;
        case E::Strike:
            style.strikeOut = 1;
            break;
        case E::Mark:
            style.highlight = kMarkHighlight;
            style.color = RGB(0, 0, 0);
            break;
        case E::H1:
        case E::H2:
        case E::H3:
        case E::H4:
        case E::H5:
        case E::H6:
            style.bold = 1;
            style.pointSize *= kHeadingScale[static_cast<int>(element) - static_cast<int>(E::H1)];
            break;
        case E::Font:
            for (const HtmlAttribute& attribute : token.attributes) {
                if (attribute.value.empty())
                    continue;
                if (attribute.name == "face")
                    style.face = CString(attribute.value.data(), static_cast<int>(attribute.value.size()));
                else if (attribute.name == "size")
                    ApplyFontSize(attribute.value, style);
                else if (attribute.name == "color")
                    ParseColorValue(attribute.value, style.color);
            }
            break;
        case E::A:
            if (const std::string_view* href = token.Attribute("href")) {
                frame.link = DecodedValue(*href);
                style.color = kLinkColor;
                style.underline = 1;
            }
            break;
        case E::Center:
        case E::Caption:
            frame.alignment = 1;
            break;
        case E::Blockquote:
        case E::Figure:
        case E::Dd:
            frame.indent += kIndentEms * basePoints_;
            break;
        case E::Ul:
        case E::Ol:
        case E::Menu:
            frame.indent += kIndentEms * basePoints_;
            ++frame.listLevel;
            frame.listType = element == E::Ol ? '1' : frame.listLevel == 1 ? 'd' : frame.listLevel == 2 ? 'c' : 's';
            frame.listType = ListType(token.Attribute("type"), frame.listType);
            frame.nextNumber = 1;
            if (const std::string_view* start = token.Attribute("start"))
                ParseNumber(*start, frame.nextNumber);
            break;
        default:
            break;
        }
        if (const std::string_view* align = token.Attribute("align")) {
            if (element == E::P || element == E::Div || IsHeading(element) || element == E::Td ||
                element == E::Th || element == E::Tr || element == E::Caption) {
                if (EqualsFolded(*align, "left") || EqualsFolded(*align, "justify"))
                    frame.alignment = 0;
                else if (EqualsFolded(*align, "center") || EqualsFolded(*align, "middle"))
                    frame.alignment = 1;
                else if (EqualsFolded(*align, "right"))
                    frame.alignment = 2;
            }
        }
    }

    // The innermost open table is handed over as a grid.
    bool InGrid() const
    {
        const std::size_t table = FindOpen({E::Table}, [](const Frame& f) { return f.element == E::Table; },
                                           [](const Frame&) { return false; });
        return table > 0 && frames_[table].grid;
    }

    // A cell's text starts as a document's does.
    void StartCellLines()
    {
        atLineStart_ = true;
        pendingSpace_ = false;
        pendingMargin_ = 0;
        shownAny_ = false;
        sentBlock_ = CBlockFormat();
        column_ = 0;
    }

    // The table takes the place of lines of the block around it; its cells' blocks stand within them.
    void StartGrid(const HtmlToken& token, Frame& frame)
    {
        if (marker_)
            MarkerLine();
        Flush();
        CBlockFormat block;
        block.indent = Top().indent;
        block.spaceBefore = shownAny_ ? pendingMargin_ : 0;
        sink_.SetBlock(block);
        for (const CString& name : pendingAnchors_)
            sink_.AddAnchor(name);
        pendingAnchors_.clear();
        CTableFormat format;
        format.alignment = frame.alignment;
        if (const std::string_view* align = token.Attribute("align")) {
            if (EqualsFolded(*align, "center"))
                format.alignment = 1;
            else if (EqualsFolded(*align, "right"))
                format.alignment = 2;
            else if (EqualsFolded(*align, "left"))
                format.alignment = 0;
        }
        int pixels = 0;
        if (const std::string_view* spacing = token.Attribute("cellspacing"); spacing && ParseNumber(*spacing, pixels))
            format.cellSpacing = std::clamp(pixels, 0, 1000) * kPixelPoints;
        if (const std::string_view* padding = token.Attribute("cellpadding"); padding && ParseNumber(*padding, pixels))
            format.cellPadding = std::clamp(pixels, 0, 1000) * kPixelPoints;
        sink_.StartTable(format);
        outerBlocks_.push_back(block);
        frame.grid = true;
        frame.indent = 0;
        ++gridTables_;
        StartCellLines();
    }

    void EndGrid()
    {
        if (marker_)
            MarkerLine();
        sink_.EndTable();
        --gridTables_;
        sentBlock_ = outerBlocks_.back();
        outerBlocks_.pop_back();
        atLineStart_ = true;
        pendingSpace_ = false;
        pendingMargin_ = 0;
        shownAny_ = true;
        column_ = 0;
    }

    void GridCell(const HtmlToken& token, Frame& frame)
    {
        int span = 1;
        if (const std::string_view* colspan = token.Attribute("colspan"))
            ParseNumber(*colspan, span);
        sink_.StartCell(std::clamp(span, 1, 1000));
        StartCellLines();
        frame.gridCell = true;
    }

    // A row's cells after its first stand a gap apart.
    void Cell()
    {
        const std::size_t row = FindOpen({E::Tr}, [](const Frame& f) { return f.element == E::Tr; },
                                         [](const Frame& f) { return f.element == E::Table; });
        if (row == 0)
            return;
        if (frames_[row].cells++ > 0 && !atLineStart_)
            text_ += kCellGap;
        pendingSpace_ = false;
        Flush();
    }

    // The marker hangs left of the item's first line, as browsers show it.
    void Marker(const HtmlToken& token)
    {
        const std::size_t list = FindOpen({E::Ul, E::Ol, E::Menu}, [](const Frame& f) { return IsList(f.element); },
                                          [](const Frame&) { return false; });
        char type = list ? frames_[list].listType : 'd';
        type = ListType(token.Attribute("type"), type);
        int number = list ? frames_[list].nextNumber : 1;
        if (const std::string_view* value = token.Attribute("value"))
            ParseNumber(*value, number);
        if (list)
            frames_[list].nextNumber = number + 1;
        // An item that holds nothing but another list still shows its own marker first.
        if (marker_)
            MarkerLine();
        const bool unicode = encoding_ == TextEncoding::Utf8;
        std::string marker;
        if (type == 'c')
            marker = unicode ? "\xE2\x97\xA6 " : "o ";
        else if (type == 's')
            marker = unicode ? "\xE2\x96\xAA " : "\x95 ";
        else if (type == 'd')
            marker = unicode ? "\xE2\x80\xA2 " : "\x95 ";
        else
            marker = NumberMarker(number, type);
        CTextStyle style = Top().style;
        // Decorations and shifts of the text are not the marker's.
        style.underline = 0;
        style.strikeOut = 0;
        style.highlight = CTextStyle::kNoHighlight;
        style.rise = 0;
        // It waits for the item's first line, which may be a paragraph's, further down.
        marker_ = PendingMarker{CString(marker.data(), static_cast<int>(marker.size())), style, Top().indent};
    }

    void EndTag(const HtmlToken& token)
    {
        const HtmlElementTraits traits = FindHtmlElement(token.name);
        const E element = traits.element;
        Flush();
        if (element == E::Html || element == E::Body)
            return;
        if (element == E::Br) {
            if (!Top().hidden)
                ForcedBreak();
            return;
        }
        const std::size_t open = FindOpen(
            {element}, [&](const Frame& f) { return f.element == element && (element != E::Unknown || Name(f) == token.name); },
            [](const Frame&) { return false; });
        if (open > 0) {
            PopThrough(open);
        } else if (element == E::P && !Top().hidden) {
            // </p> without a paragraph is an empty one.
            BlockStart(traits.margin * Top().style.pointSize);
            pendingMargin_ = std::max(pendingMargin_, traits.margin * Top().style.pointSize);
        }
    }

    const TextEncoding encoding_;
    CPieceSink& sink_;
    const double basePoints_;
    std::vector<Frame> frames_;
    // The names of the open elements the reader does not know, one after another.
    std::string unknownNames_;
    // How many of each element are open.
    std::array<int, static_cast<std::size_t>(E::Count)> open_{};
    // The text of the piece being made, in the innermost open element's style.
    std::string text_;
    std::string decoded_;
    bool atLineStart_ = true;
    bool pendingSpace_ = false;
    // Points of room above the next line: the largest margin met since the last one.
    double pendingMargin_ = 0;
    bool shownAny_ = false;
    CBlockFormat sentBlock_;
    std::vector<CString> pendingAnchors_;
    struct PendingMarker {
        CString text;
        CTextStyle style;
        double indent;
    };
    std::optional<PendingMarker> marker_;
    // Grids open, and the block each stands in, which comes back after it.
    int gridTables_ = 0;
    std::vector<CBlockFormat> outerBlocks_;
    // The line feed right after <pre> starts no line.
    bool skipNewline_ = false;
    int column_ = 0;
};

}  // namespace

void ReadHtml(const CString& html, TextEncoding encoding, const CTextStyle& baseStyle, CPieceSink& sink,
              int defaultAlignment)
{
    HtmlReader reader(encoding, baseStyle, sink, defaultAlignment);
    reader.Read(std::string_view(html, static_cast<std::size_t>(html.GetLength())));
}

CString HtmlTitle(const CString& html, TextEncoding encoding)
{
    HtmlTokenizer tokens(std::string_view(html, static_cast<std::size_t>(html.GetLength())));
    for (const HtmlToken* token = &tokens.Next(); token->type != HtmlToken::End; token = &tokens.Next()) {
        if (token->type != HtmlToken::StartTag || token->name != "title")
            continue;
        token = &tokens.Next();
        if (token->type != HtmlToken::Text)
            return CString();
        std::string decoded;
        AppendDecoded(decoded, token->text, false, encoding);
        std::string title;
        bool space = false;
        for (const char ch : decoded) {
            if (IsSpace(ch)) {
                space = !title.empty();
            } else if (ch != '\0') {
                if (space)
                    title += ' ';
                space = false;
                title += ch;
            }
        }
        return CString(title.data(), static_cast<int>(title.size()));
    }
    return CString();
}
