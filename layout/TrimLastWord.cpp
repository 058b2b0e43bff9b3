#include "layout/TrimLastWord.h"

namespace {

bool IsLetter(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

}  // namespace

void TrimLastWord(CString& text)
{
    int end = text.GetLength();
    if (end == 0)
        return;
    if (!IsLetter(text[end - 1])) {
        text = text.Left(end - 1);
        return;
    }
    while (end > 0 && IsLetter(text[end - 1]))
        --end;
    text = text.Left(end);
}
