#include "tools/RunJson.h"

#include <cstdio>

#include "platform/base/Utf8.h"

namespace {

void AppendEscape(std::string& out, unsigned unit)
{
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", unit & 0xFFFF);
    out += escaped;
}

// Above the basic multilingual plane a character is written as its UTF-16 surrogate pair.
void AppendCodePoint(std::string& out, char32_t code)
{
    if (code >= 0x20 && code <= 0x7E) {
        if (code == '"' || code == '\\')
            out += '\\';
        out += static_cast<char>(code);
    } else if (code > 0xFFFF) {
        AppendEscape(out, 0xD800 + ((code - 0x10000) >> 10));
        AppendEscape(out, 0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
        AppendEscape(out, code);
    }
}

}  // namespace

std::string JsonString(const CString& text, TextEncoding encoding)
{
    std::string out = "\"";
    const bool utf8 = encoding == TextEncoding::Utf8;
    for (int i = 0; i < text.GetLength();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!utf8 || byte < 0x80) {
            AppendCodePoint(out, byte);
            ++i;
            continue;
        }
        const Utf8Char ch = DecodeUtf8Char(static_cast<LPCSTR>(text) + i, static_cast<size_t>(text.GetLength() - i));
        AppendCodePoint(out, ch.code);
        i += ch.length;
    }
    return out + "\"";
}

namespace {

std::string PieceFields(const CTextRun& piece, TextEncoding encoding)
{
    const CTextStyle& s = *piece.style;
    char numbers[160];
    std::snprintf(numbers, sizeof numbers,
                  "\"pointSize\":%.17g,\"bold\":%d,\"italic\":%d,\"underline\":%d,\"color\":\"#%02X%02X%02X\","
                  "\"htmlSize\":%d,\"alignment\":%d,",
                  s.pointSize, s.bold, s.italic, s.underline, GetRValue(s.color), GetGValue(s.color),
                  GetBValue(s.color), s.htmlSize, piece.alignment);
    std::string fields = "\"text\":" + JsonString(piece.text, encoding) + ",\"face\":" + JsonString(s.face, encoding) +
                         "," + numbers + "\"link\":" + JsonString(piece.linkTarget, encoding);
    // Only HTML sets these, so they show only when set.
    if (s.strikeOut)
        fields += ",\"strikeOut\":1";
    if (s.highlight != CTextStyle::kNoHighlight) {
        std::snprintf(numbers, sizeof numbers, ",\"highlight\":\"#%02X%02X%02X\"", GetRValue(s.highlight),
                      GetGValue(s.highlight), GetBValue(s.highlight));
        fields += numbers;
    }
    if (s.rise != 0) {
        std::snprintf(numbers, sizeof numbers, ",\"rise\":%.17g", s.rise);
        fields += numbers;
    }
    return fields;
}

}  // namespace

std::string PieceJson(const CTextRun& piece, TextEncoding encoding)
{
    return "{" + PieceFields(piece, encoding) + "}";
}

std::string RunJson(const CTextRun& run, TextEncoding encoding)
{
    char layout[128];
    std::snprintf(layout, sizeof layout, ",\"rect\":[%d,%d,%d,%d],\"ascent\":%d,\"line\":%d,\"hot\":%d}",
                  run.rect.left, run.rect.top, run.rect.right, run.rect.bottom, run.ascent, run.lineIndex, run.hot);
    std::string json = "{" + PieceFields(run, encoding) + layout;
    // Only text shown right to left, or inside it, has a level; Windows-1252 never does.
    if (run.bidiLevel != 0)
        json.insert(json.size() - 1, ",\"level\":" + std::to_string(run.bidiLevel));
    // Only HTML has rules.
    if (run.rule)
        json.insert(json.size() - 1, ",\"rule\":1");
    return json;
}
