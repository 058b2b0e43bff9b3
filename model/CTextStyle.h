#pragma once

#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/RecordPool.h"
#include "platform/base/Win32Types.h"

class CDC;
class CFont;

// How a stretch of text looks. A value record: the reader changes its current one in place and
// saves copies, one for every font tag still open, which share slabs of a pool; pieces and runs
// hold theirs as a SharedStyle.
class CTextStyle : public CObject, public PooledRecord<CTextStyle> {
public:
    CTextStyle();
    CTextStyle(const CTextStyle& other);
    CTextStyle& operator=(const CTextStyle& other);
    ~CTextStyle() override;

    // A new font for this style on dc, owned by the caller; nothing is cached.
    CFont* CreateStyleFont(CDC* dc) const;

    CString face;
    double pointSize;
    BYTE bold;
    BYTE italic;
    BYTE underline;
    // A line through the text, as HTML's s and del draw; in the padding before the character set.
    BYTE strikeOut;
    WORD charSet;
    COLORREF color;
    // HTML size number of the text; size 3 stands for the base point size.
    int htmlSize;
    // The colour filled behind the text, kNoHighlight for none.
    COLORREF highlight;
    // Points the text's baseline stands above the line's, below it when negative: HTML's sub and
    // sup. The line keeps one baseline; a raised run only makes the line taller.
    double rise;

    static constexpr COLORREF kNoHighlight = 0xFFFFFFFF;
};
