#pragma once

#include <cstdint>
#include <string_view>

// The elements the HTML reader gives a meaning; any other is an inline container.
enum class HtmlElement : std::uint8_t {
    Unknown, A, Address, B, Big, Blockquote, Body, Br, Caption, Center, Code, Dd, Div, Dl, Dt, Em,
    Font, Form, H1, H2, H3, H4, H5, H6, Head, Hidden, Hr, Html, I, Img, Li, Listing, Mono, Ol, P,
    Plaintext, Pre, Q, Section, Small, Strong, Sub, Sup, Table, TableSection, Td, Textarea, Th, Title, Tr,
    U, Ul, Void, Xmp, Italic, Block, Figure, Menu, Button, Strike, Mark,
    Count
};

// How an element stands in the text.
struct HtmlElementTraits {
    HtmlElement element = HtmlElement::Unknown;
    // Starts and ends lines.
    bool block = false;
    // Has no content and no end tag.
    bool isVoid = false;
    // Space above and below, in ems of its own font.
    double margin = 0;
};

// The traits of the element of the lower-case name.
HtmlElementTraits FindHtmlElement(std::string_view name);

// Whether the element may stand in <head>: any other ends it.
bool BelongsInHead(std::string_view name);
