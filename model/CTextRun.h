#pragma once

#include "model/CTextStyle.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

// Both a piece of the reader (text, style, alignment, link target) and a laid-out run
// (additionally rectangle, ascent, line index and hot flag).
class CTextRun : public CObject {
public:
    CTextRun();
    CTextRun(const CTextRun& other);
    // A copy of other holding text instead of other's text, which is never copied.
    CTextRun(const CTextRun& other, const CString& text);
    CTextRun& operator=(const CTextRun&) = delete;
    ~CTextRun() override;

    CString text;
    CTextStyle style;
    // Document pixels, y downward; the text is drawn from the top-left corner.
    RECT rect;
    int ascent;
    // 0 left, 1 centre, 2 right.
    short alignment;
    int lineIndex;
    // Empty when the text belongs to no hyperlink.
    CString linkTarget;
    BYTE hot;
};
