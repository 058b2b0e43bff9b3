#include "markup/ParseAttributes.h"

// Reads with a position into the text instead of cutting off what has been read, so a long
// tag costs time in proportion to its length.
void ParseAttributes(const CString& text, CStringArray& attrNames, CStringArray& attrValues)
{
    const int length = text.GetLength();
    int pos = 0;
    for (;;) {
        const int equals = text.Find('=', pos);
        if (equals < 0)
            return;
        CString name = text.Mid(pos, equals - pos);
        name.TrimLeft();
        name.TrimRight();
        pos = equals + 1;
        while (pos < length && text[pos] == ' ')
            ++pos;

        CString value;
        if (pos < length && text[pos] == '"') {
            const int close = text.Find('"', pos + 1);
            if (close >= 0) {
                value = text.Mid(pos + 1, close - pos - 1);
                pos = close + 1;
            }
            // Unterminated: the value is empty and reading goes on from the opening mark.
        } else {
            const int blank = text.Find(' ', pos);
            if (blank >= 0) {
                value = text.Mid(pos, blank - pos);
                pos = blank + 1;
            } else {
                value = text.Mid(pos);
                pos = length;
            }
        }
        attrNames.Add(name);
        attrValues.Add(value);
    }
}
