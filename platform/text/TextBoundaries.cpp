#include "platform/text/TextBoundaries.h"

#include <memory>

#include <unicode/ubrk.h>
#include <unicode/utext.h>

namespace {

struct BreakIteratorCloser {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};

// The boundaries of type that start a segment words asks for, in characters; none when ICU
// cannot read the text.
std::vector<int> SegmentStarts(const std::string& utf8, UBreakIteratorType type, bool wordsOnly)
{
    std::vector<int> starts;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBreakIterator, BreakIteratorCloser> iterator(ubrk_open(type, "", nullptr, 0, &status));
    UText text = UTEXT_INITIALIZER;
    utext_openUTF8(&text, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    if (U_SUCCESS(status))
        ubrk_setUText(iterator.get(), &text, &status);
    if (U_FAILURE(status)) {
        utext_close(&text);
        return starts;
    }
    // ICU answers in bytes; the characters are counted as the boundaries come, in one pass.
    int characters = 0;
    int counted = 0;
    for (int at = ubrk_first(iterator.get()); at != UBRK_DONE && at < static_cast<int>(utf8.size());) {
        const int next = ubrk_next(iterator.get());
        for (; counted < at; ++counted)
            characters += (static_cast<unsigned char>(utf8[static_cast<size_t>(counted)]) & 0xC0) != 0x80;
        // The status is the rule of the segment that ends at next.
        if (!wordsOnly || ubrk_getRuleStatus(iterator.get()) != UBRK_WORD_NONE)
            starts.push_back(characters);
        at = next;
    }
    utext_close(&text);
    return starts;
}

}  // namespace

std::vector<int> UnicodeWordStarts(const std::string& utf8)
{
    return SegmentStarts(utf8, UBRK_WORD, true);
}

std::vector<int> UnicodeSentenceStarts(const std::string& utf8)
{
    return SegmentStarts(utf8, UBRK_SENTENCE, false);
}
