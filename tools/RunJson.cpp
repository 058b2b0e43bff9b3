#include "tools/RunJson.h"

#include <cstdio>

std::string JsonString(const CString& text)
{
    std::string out = "\"";
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte >= 0x20 && byte <= 0x7E) {
            out += static_cast<char>(byte);
        } else {
            char escaped[7];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        }
    }
    return out + "\"";
}

namespace {

std::string PieceFields(const CTextRun& piece)
{
    const CTextStyle& s = piece.style;
    char numbers[160];
    std::snprintf(numbers, sizeof numbers,
                  "\"pointSize\":%.17g,\"bold\":%d,\"italic\":%d,\"underline\":%d,\"color\":\"#%02X%02X%02X\","
                  "\"htmlSize\":%d,\"alignment\":%d,",
                  s.pointSize, s.bold, s.italic, s.underline, GetRValue(s.color), GetGValue(s.color),
                  GetBValue(s.color), s.htmlSize, piece.alignment);
    return "\"text\":" + JsonString(piece.text) + ",\"face\":" + JsonString(s.face) + "," + numbers +
           "\"link\":" + JsonString(piece.linkTarget);
}

}  // namespace

std::string PieceJson(const CTextRun& piece)
{
    return "{" + PieceFields(piece) + "}";
}

std::string RunJson(const CTextRun& run)
{
    char layout[128];
    std::snprintf(layout, sizeof layout, ",\"rect\":[%d,%d,%d,%d],\"ascent\":%d,\"line\":%d,\"hot\":%d}",
                  run.rect.left, run.rect.top, run.rect.right, run.rect.bottom, run.ascent, run.lineIndex, run.hot);
    return "{" + PieceFields(run) + layout;
}
