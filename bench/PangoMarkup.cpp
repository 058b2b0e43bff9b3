#include "bench/PangoMarkup.h"

#include <cstdio>

#include <pango/pango.h>

#include "markup/SplitMarkup.h"
#include "model/CTextRun.h"
#include "model/DeleteRuns.h"
#include "platform/base/Cp1252.h"

namespace {

std::string FamilyOf(const CTextStyle& style, FontEngine& fonts)
{
    FontRequest spec;
    spec.face = std::string(style.face);
    spec.height = -static_cast<int>(style.pointSize * 96 / 72);
    spec.weight = style.bold ? FW_BOLD : FW_NORMAL;
    spec.italic = style.italic;
    return fonts.Realize(spec, TextEncoding::Windows1252)->Family();
}

// What a piece's style changes from the base style, as the attributes of a Pango span.
std::string SpanAttributes(const CTextStyle& style, const CTextStyle& base, FontEngine& fonts)
{
    std::string out;
    const std::string family = FamilyOf(style, fonts);
    if (family != FamilyOf(base, fonts))
        out += " font_family=\"" + family + "\"";
    if (style.pointSize != base.pointSize)
        out += " size=\"" + std::to_string(static_cast<int>(style.pointSize * PANGO_SCALE)) + "\"";
    if (style.bold)
        out += " weight=\"bold\"";
    if (style.italic)
        out += " style=\"italic\"";
    if (style.underline)
        out += " underline=\"single\"";
    if (style.color != base.color) {
        char colour[32];
        std::snprintf(colour, sizeof colour, " foreground=\"#%02x%02x%02x\"", GetRValue(style.color),
                      GetGValue(style.color), GetBValue(style.color));
        out += colour;
    }
    return out;
}

}  // namespace

std::string PangoMarkupFor(const CString& markup, FontEngine& fonts)
{
    const CTextStyle base;
    CObArray pieces;
    SplitMarkup(markup, base, pieces, 0);
    std::string out;
    std::string open;
    for (int i = 0; i < pieces.GetSize(); ++i) {
        const auto& piece = *static_cast<CTextRun*>(pieces[i]);
        if (piece.text == "\r\n") {
            out += '\n';
            continue;
        }
        const std::string attributes = SpanAttributes(*piece.style, base, fonts);
        if (attributes != open) {
            if (!open.empty())
                out += "</span>";
            if (!attributes.empty())
                out += "<span" + attributes + ">";
            open = attributes;
        }
        const std::string text = Cp1252ToUtf8(piece.text, static_cast<size_t>(piece.text.GetLength()));
        gchar* escaped = g_markup_escape_text(text.data(), static_cast<gssize>(text.size()));
        out += escaped;
        g_free(escaped);
    }
    if (!open.empty())
        out += "</span>";
    DeleteRuns(&pieces);
    return out;
}

std::string PangoBaseFont(FontEngine& fonts)
{
    const CTextStyle base;
    return FamilyOf(base, fonts) + " " + std::to_string(base.pointSize);
}

