#include "markup/HtmlElements.h"

#include <iterator>

#include "markup/StaticNameTable.h"

namespace {

struct Entry {
    std::string_view name;
    HtmlElementTraits traits;
};

using E = HtmlElement;

// Margins are those of browsers' default style sheet; a list's holds only when it is no list's
// item.
constexpr Entry kElements[] = {
    {"a", {E::A}},
    {"abbr", {E::Unknown}},
    {"acronym", {E::Unknown}},
    {"address", {E::Address, true}},
    {"area", {E::Void, false, true}},
    {"article", {E::Block, true}},
    {"aside", {E::Block, true}},
    {"audio", {E::Hidden}},
    {"b", {E::B}},
    {"base", {E::Void, false, true}},
    {"basefont", {E::Void, false, true}},
    {"big", {E::Big}},
    {"blockquote", {E::Blockquote, true, false, 1}},
    {"body", {E::Body}},
    {"br", {E::Br, false, true}},
    {"button", {E::Button}},
    {"canvas", {E::Unknown}},
    {"caption", {E::Caption, true}},
    {"center", {E::Center, true}},
    {"cite", {E::Italic}},
    {"code", {E::Mono}},
    {"col", {E::Void, false, true}},
    {"colgroup", {E::Hidden}},
    {"datalist", {E::Hidden}},
    {"dd", {E::Dd, true}},
    {"del", {E::Strike}},
    {"details", {E::Block, true}},
    {"dfn", {E::Italic}},
    {"dialog", {E::Hidden}},
    {"dir", {E::Menu, true, false, 1}},
    {"div", {E::Div, true}},
    {"dl", {E::Dl, true, false, 1}},
    {"dt", {E::Dt, true}},
    {"em", {E::Em}},
    {"embed", {E::Void, false, true}},
    {"fieldset", {E::Block, true}},
    {"figcaption", {E::Block, true}},
    {"figure", {E::Figure, true, false, 1}},
    {"font", {E::Font}},
    {"footer", {E::Block, true}},
    {"form", {E::Form, true}},
    {"frameset", {E::Hidden}},
    {"h1", {E::H1, true, false, 0.67}},
    {"h2", {E::H2, true, false, 0.83}},
    {"h3", {E::H3, true, false, 1}},
    {"h4", {E::H4, true, false, 1.33}},
    {"h5", {E::H5, true, false, 1.67}},
    {"h6", {E::H6, true, false, 2.33}},
    {"head", {E::Head}},
    {"header", {E::Block, true}},
    {"hgroup", {E::Block, true}},
    {"hr", {E::Hr, true, true, 0.5}},
    {"html", {E::Html}},
    {"i", {E::I}},
    {"iframe", {E::Hidden}},
    {"img", {E::Img, false, true}},
    {"input", {E::Void, false, true}},
    {"ins", {E::U}},
    {"kbd", {E::Mono}},
    {"keygen", {E::Void, false, true}},
    {"legend", {E::Block, true}},
    {"li", {E::Li, true}},
    {"link", {E::Void, false, true}},
    {"listing", {E::Listing, true, false, 1}},
    {"main", {E::Block, true}},
    {"map", {E::Unknown}},
    {"mark", {E::Mark}},
    {"menu", {E::Menu, true, false, 1}},
    {"meta", {E::Void, false, true}},
    {"nav", {E::Block, true}},
    {"noembed", {E::Hidden}},
    {"noframes", {E::Hidden}},
    {"ol", {E::Ol, true, false, 1}},
    {"p", {E::P, true, false, 1}},
    {"param", {E::Void, false, true}},
    {"plaintext", {E::Plaintext, true, false, 1}},
    {"pre", {E::Pre, true, false, 1}},
    {"q", {E::Q}},
    {"s", {E::Strike}},
    {"samp", {E::Mono}},
    {"script", {E::Hidden}},
    {"section", {E::Section, true}},
    {"small", {E::Small}},
    {"source", {E::Void, false, true}},
    {"strike", {E::Strike}},
    {"strong", {E::Strong}},
    {"style", {E::Hidden}},
    {"sub", {E::Sub}},
    {"summary", {E::Block, true}},
    {"sup", {E::Sup}},
    {"svg", {E::Hidden}},
    {"table", {E::Table, true}},
    {"tbody", {E::TableSection}},
    {"td", {E::Td}},
    {"template", {E::Hidden}},
    {"textarea", {E::Textarea, true}},
    {"tfoot", {E::TableSection}},
    {"th", {E::Th}},
    {"thead", {E::TableSection}},
    {"title", {E::Title}},
    {"tr", {E::Tr, true}},
    {"track", {E::Void, false, true}},
    {"tt", {E::Mono}},
    {"u", {E::U}},
    {"ul", {E::Ul, true, false, 1}},
    {"var", {E::Italic}},
    {"video", {E::Hidden}},
    {"wbr", {E::Void, false, true}},
    {"xmp", {E::Xmp, true, false, 1}},
};

constexpr StaticNameTable<Entry, std::size(kElements), 256> kElementTable(kElements);

}  // namespace

HtmlElementTraits FindHtmlElement(std::string_view name)
{
    const Entry* found = kElementTable.Find(name);
    return found ? found->traits : HtmlElementTraits{};
}

bool BelongsInHead(std::string_view name)
{
    for (const char* allowed : {"base", "basefont", "bgsound", "link", "meta", "noscript", "script", "style",
                                "template", "title"}) {
        if (name == allowed)
            return true;
    }
    return false;
}
