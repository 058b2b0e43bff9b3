#pragma once
// Reads markup and describes each piece in one short line, so reader tests compare sequences.

#include <string>
#include <vector>

#include "model/CTextStyle.h"
#include "platform/base/CString.h"

struct PieceView {
    std::string text;
    CTextStyle style;
    int alignment;
    std::string link;
};

std::vector<PieceView> ReadPieces(const CString& markup, int defaultAlignment = 0);
// The pieces' texts, with "\r\n" shown as "<BR>".
std::vector<std::string> PieceTexts(const CString& markup, int defaultAlignment = 0);
