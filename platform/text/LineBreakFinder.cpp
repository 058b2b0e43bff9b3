#include "platform/text/LineBreakFinder.h"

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

bool IsContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

class LineBreakFinder::Impl {
public:
    ~Impl() { utext_close(&text_); }

    void SetText(const char* text, int length)
    {
        bytes_ = text;
        length_ = length;
        UErrorCode status = U_ZERO_ERROR;
        utext_openUTF8(&text_, text, length, &status);
        ready_ = U_SUCCESS(status);
        if (!ready_)
            return;
        if (!lines_)
            lines_ = OpenIterator(UBRK_LINE);
        if (!clusters_)
            clusters_ = OpenIterator(UBRK_CHARACTER);
        for (UBreakIterator* iterator : {lines_.get(), clusters_.get()}) {
            status = U_ZERO_ERROR;
            if (iterator)
                ubrk_setUText(iterator, &text_, &status);
            ready_ = ready_ && iterator && U_SUCCESS(status);
        }
    }

    // The last boundary of the iterator above after and at most limit, -1 for none.
    int Last(UBreakIterator* iterator, int after, int limit) const
    {
        if (limit > length_)
            limit = length_;
        if (limit <= after)
            return -1;
        if (!ready_)
            return limit;  // without ICU every byte is a boundary
        // ICU takes a position inside a character for the character's start, which may itself be
        // the boundary looked for.
        limit = CharacterStart(limit);
        const int at = ubrk_isBoundary(iterator, limit) ? limit : ubrk_preceding(iterator, limit);
        return at > after ? at : -1;
    }

    int Next(UBreakIterator* iterator, int pos) const
    {
        if (pos >= length_)
            return length_;
        if (!ready_)
            return pos + 1;
        const int at = ubrk_following(iterator, pos);
        return at == UBRK_DONE || at > length_ ? length_ : at;
    }

    // The start of the character that holds byte pos (pos itself at the end).
    int CharacterStart(int pos) const
    {
        if (pos <= 0 || pos >= length_ || !IsContinuation(bytes_[pos]))
            return pos;
        for (int lead = pos - 1; lead >= 0 && lead >= pos - 3; --lead) {
            if (!IsContinuation(bytes_[lead])) {
                const int end = lead + DecodeUtf8Char(bytes_ + lead, static_cast<size_t>(length_ - lead)).length;
                return end > pos ? lead : pos;
            }
        }
        return pos;
    }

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

int LineBreakFinder::LastBreak(int after, int limit)
{
    return impl_->Last(impl_->lines_.get(), after, limit);
}

int LineBreakFinder::LastClusterBoundary(int after, int limit)
{
    return impl_->Last(impl_->clusters_.get(), after, limit);
}

int LineBreakFinder::NextClusterBoundary(int pos)
{
    return impl_->Next(impl_->clusters_.get(), pos);
}
