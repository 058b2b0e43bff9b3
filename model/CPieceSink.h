#pragma once

#include "model/CTextStyle.h"
#include "platform/base/CString.h"

// Takes the reader's pieces one at a time, in reading order, each as the text, style, alignment
// and link target to make it of: a sink that is done with a piece before the next one comes
// keeps no more than one.
class CPieceSink {
public:
    virtual ~CPieceSink() = default;
    virtual void AddPiece(CString text, const CTextStyle& style, short alignment, const CString& linkTarget) = 0;

protected:
    CPieceSink() = default;
    CPieceSink(const CPieceSink&) = default;
    CPieceSink& operator=(const CPieceSink&) = default;
};
