#include "platform/text/LineBreakFinder.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include "platform/base/Utf8.h"

namespace {

struct BreakIteratorCloser {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};
using BreakIterator = std::unique_ptr<UBreakIterator, BreakIteratorCloser>;

BreakIterator OpenIterator(UBreakIteratorType type)
{
    UErrorCode status = U_ZERO_ERROR;
    BreakIterator iterator(ubrk_open(type, "", nullptr, 0, &status));
    if (U_FAILURE(status))
        return nullptr;
    return iterator;
}

// The iterators of finders gone, kept for the next ones: a table lays each cell out twice with
// finders of its own, and ICU builds an iterator from its rules' data in a quarter of a million
// instructions (a copy of one in ten thousand). Per thread, as iterators are not to be shared.
class SpareIterators {
public:
    ~SpareIterators() { gone = true; }

    BreakIterator Take(UBreakIteratorType type)
    {
        if (gone)
            return OpenIterator(type);
        std::vector<BreakIterator>& spare = Spare(type);
        if (spare.empty())
            return OpenIterator(type);
        BreakIterator iterator = std::move(spare.back());
        spare.pop_back();
        return iterator;
    }

    void Give(UBreakIteratorType type, BreakIterator iterator)
    {
        if (gone)
            return;
        std::vector<BreakIterator>& spare = Spare(type);
        if (iterator && spare.size() < kMaxSpare)
            spare.push_back(std::move(iterator));
    }

    // Set once the thread's spares are destroyed, for finders that outlive them.
    static thread_local bool gone;

private:
    // Finders alive at once: the document's, and those of a cell in a cell.
    static constexpr std::size_t kMaxSpare = 8;

    std::vector<BreakIterator>& Spare(UBreakIteratorType type) { return type == UBRK_LINE ? lines_ : clusters_; }

    std::vector<BreakIterator> lines_;
    std::vector<BreakIterator> clusters_;
};

thread_local bool SpareIterators::gone = false;
thread_local SpareIterators spareIterators;

}  // namespace

// ICU looks at a window of the text from a position known to be a boundary to a little past the
// one asked about: in text without a break opportunity for megabytes, it would otherwise go back
// or on to the nearest one at every question. The window's end is no boundary unless the text
// ends there.
constexpr int kLookAhead = 64;

class LineBreakFinder::Impl {
public:
    ~Impl()
    {
        utext_close(&text_);
        spareIterators.Give(UBRK_LINE, std::move(lines_));
        spareIterators.Give(UBRK_CHARACTER, std::move(clusters_));
    }

    void SetText(const char* text, int length)
    {
        bytes_ = text;
        length_ = length;
        if (!lines_)
            lines_ = spareIterators.Take(UBRK_LINE);
        if (!clusters_)
            clusters_ = spareIterators.Take(UBRK_CHARACTER);
        ready_ = lines_ && clusters_;
    }

    // Points iterator at the bytes from start to end; false when ICU cannot read them.
    bool Window(UBreakIterator* iterator, int start, int end)
    {
        UErrorCode status = U_ZERO_ERROR;
        utext_openUTF8(&text_, bytes_ + start, end - start, &status);
        if (U_SUCCESS(status))
            ubrk_setUText(iterator, &text_, &status);
        return U_SUCCESS(status);
    }

    // The last boundary of the iterator above after (a boundary) and at most limit, -1 for none.
    int Last(UBreakIterator* iterator, int after, int limit)
    {
        if (limit > length_)
            limit = length_;
        if (limit <= after)
            return -1;
        // ICU takes a position inside a character for the character's start, which may itself be
        // the boundary looked for.
        limit = CharacterStart(limit);
        if (limit <= after)
            return -1;
        const int end = CharacterStart(static_cast<int>(std::min<long long>(length_, static_cast<long long>(limit) + kLookAhead)));
        if (!ready_ || !Window(iterator, after, end))
            return limit;  // without ICU every character is a boundary
        const int local = limit - after;
        int at = ubrk_isBoundary(iterator, local) ? local : ubrk_preceding(iterator, local);
        if (at == end - after && end < length_)
            at = ubrk_preceding(iterator, at);
        return at != UBRK_DONE && at > 0 ? after + at : -1;
    }

    // The first boundary after pos, a boundary: the window grows until it holds one that is not
    // only its end.
    int Next(UBreakIterator* iterator, int pos)
    {
        if (pos >= length_)
            return length_;
        if (!ready_)
            return pos + 1;
        for (long long reach = kLookAhead;; reach *= 4) {
            const int end = CharacterStart(static_cast<int>(std::min<long long>(length_, pos + reach)));
            if (end <= pos || !Window(iterator, pos, end))
                return pos + 1;
            const int at = ubrk_following(iterator, 0);
            if (at != UBRK_DONE && (pos + at < end || end == length_))
                return pos + at;
            if (end == length_)
                return length_;
        }
    }

    int CharacterStart(int pos) const { return Utf8CharacterStart(bytes_, length_, pos); }

    UText text_ = UTEXT_INITIALIZER;
    const char* bytes_ = nullptr;
    int length_ = 0;
    bool ready_ = false;
    BreakIterator lines_;
    BreakIterator clusters_;
};

LineBreakFinder::LineBreakFinder() : impl_(std::make_unique<Impl>()) {}

LineBreakFinder::~LineBreakFinder() = default;

void LineBreakFinder::SetText(const char* text, int length)
{
    impl_->SetText(text, length);
}

namespace {

bool IsAsciiAlnum(char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
}

// The answer for plain words of ASCII letters and digits between spaces, where UAX #14 breaks
// after the spaces (LB18) and nowhere inside a word (LB23, LB28), unless the spaces follow an
// opening bracket (LB14); -2 when the text near limit is anything else, for ICU to tell.
int PlainWordBreak(const char* text, int length, int after, int limit)
{
    if (limit >= length || !IsAsciiAlnum(text[limit]))
        return -2;
    int word = limit;
    while (word > after && IsAsciiAlnum(text[word - 1]))
        --word;
    int spaces = word;
    while (spaces > after && text[spaces - 1] == ' ')
        --spaces;
    if (spaces == word || spaces <= after)
        return word == after ? -1 : -2;
    const char before = text[spaces - 1];
    if (static_cast<unsigned char>(before) >= 0x80 || before == '(' || before == '[' || before == '{')
        return -2;
    return word;
}

// Between two ASCII characters UAX #29 always puts a cluster boundary, except inside CR LF: the
// characters that join a cluster (extenders, joiners, spacing marks, prepended signs) are all
// above ASCII.
bool AsciiBoundary(const char* text, int length, int pos)
{
    if (pos <= 0 || pos >= length)
        return true;
    const auto before = static_cast<unsigned char>(text[pos - 1]);
    const auto after = static_cast<unsigned char>(text[pos]);
    return before < 0x80 && after < 0x80 && !(before == '\r' && after == '\n');
}

}  // namespace

int LineBreakFinder::LastBreak(int after, int limit)
{
    if (limit > after && limit <= impl_->length_) {
        const int plain = PlainWordBreak(impl_->bytes_, impl_->length_, after, limit);
        if (plain != -2)
            return plain;
    }
    return impl_->Last(impl_->lines_.get(), after, limit);
}

// ICU is asked only where the text near the position is more than ASCII.
int LineBreakFinder::LastClusterBoundary(int after, int limit)
{
    const int length = impl_->length_;
    if (limit > after && after >= 0 && limit <= length && (limit == length || AsciiBoundary(impl_->bytes_, length, limit)))
        return limit;
    return impl_->Last(impl_->clusters_.get(), after, limit);
}

int LineBreakFinder::NextClusterBoundary(int pos)
{
    const int length = impl_->length_;
    if (pos >= 0 && pos < length && AsciiBoundary(impl_->bytes_, length, pos + 1))
        return pos + 1;
    return impl_->Next(impl_->clusters_.get(), pos);
}
