#include "platform/text/TextSearch.h"

#include <memory>

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

std::pair<int, int> Utf8WordAt(const std::string& text, int pos)
{
    const int length = static_cast<int>(text.size());
    if (length == 0)
        return {0, 0};
    if (pos >= length)
        pos = length - 1;
    UErrorCode status = U_ZERO_ERROR;
    UText utext = UTEXT_INITIALIZER;
    utext_openUTF8(&utext, text.data(), length, &status);
    UBreakIterator* words = ubrk_open(UBRK_WORD, "", nullptr, 0, &status);
    std::pair<int, int> word{pos, pos};
    if (U_SUCCESS(status)) {
        ubrk_setUText(words, &utext, &status);
        // UText over UTF-8 indexes bytes.
        const int end = ubrk_following(words, pos);
        const int start = ubrk_preceding(words, end == UBRK_DONE ? length : end);
        word = {start == UBRK_DONE ? 0 : start, end == UBRK_DONE ? length : end};
    }
    ubrk_close(words);
    utext_close(&utext);
    return word;
}

std::u32string FoldCase(const std::u32string& text)
{
    std::u32string folded(text.size(), U'\0');
    for (size_t i = 0; i < text.size(); ++i)
        folded[i] = static_cast<char32_t>(u_foldCase(static_cast<UChar32>(text[i]), U_FOLD_CASE_DEFAULT));
    return folded;
}
