#pragma once

#include "model/SharedStyle.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/RecordPool.h"
#include "platform/base/Win32Types.h"

// Both a piece of the reader (text, style, alignment, link target) and a laid-out run
// (additionally rectangle, ascent, line index, hot flag and embedding level). Runs and pieces
// come by the hundred thousand: they share slabs of a pool.
class CTextRun : public CObject, public PooledRecord<CTextRun> {
public:
    CTextRun();
    // A piece: its text, style, alignment and link target, made at once rather than assigned.
    CTextRun(CString text, const SharedStyle& style, short alignment, const CString& linkTarget);
    CTextRun(const CTextRun& other);
    // A copy of other holding text instead of other's text, which is never copied.
    CTextRun(const CTextRun& other, const CString& text);
    CTextRun& operator=(const CTextRun&) = delete;
    ~CTextRun() override;

    CString text;
    SharedStyle style;
    // Document pixels, y downward; the text is drawn from the top-left corner.
    RECT rect;
    int ascent;
    // 0 left, 1 centre, 2 right.
    short alignment;
    // Beside the alignment rather than last, where it would cost a run 8 bytes of padding.
    BYTE hot;
    // The embedding level of the run's text in UTF-8, odd right to left; 0 in Windows-1252.
    BYTE bidiLevel;
    int lineIndex;
    // How the line ends, on its last run in the list; kLineGoesOn on every other run.
    enum LineEnd : BYTE {
        kLineGoesOn,
        // Wrapped where the text goes on, its blank kept in the run or a word cut.
        kLineWraps,
        // Wrapped at blanks the line breaker dropped.
        kLineWrapsAtDroppedBlanks,
        // A line break of the text ends it.
        kLineBreaks,
        // The blank run of an empty line, which a line break ends: it shows no text.
        kEmptyLine,
    };
    // Beside the line index, where the padding before the link target has room for it.
    BYTE lineEnd;
    // 1 for a horizontal rule: its rectangle is filled in the style's colour and it has no text.
    BYTE rule;
    // 1 for the runs of a line that stands where it was laid out, already aligned as its
    // alignment says: a table's row, whose columns line placement must not move apart.
    BYTE placed;
    // Empty when the text belongs to no hyperlink.
    CString linkTarget;
};
