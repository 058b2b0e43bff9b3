#pragma once

#include <optional>

#include "platform/base/CString.h"
#include "markup/MarkupEncoding.h"
#include "markup/MarkupFormat.h"
#include "platform/base/TextEncoding.h"

// The file whose markup the main dialog shows, named as on the command line; "-" is standard
// input.
class CMarkupFile {
public:
    // The format is the file name's (HTML for .html and .htm) unless formatChoice says.
    CMarkupFile(const CString& fileName, EncodingChoice encodingChoice,
                std::optional<MarkupFormat> formatChoice = std::nullopt);

    // Reads every byte again and takes the encoding the choice gives for them (a UTF-8 byte order
    // mark is then no markup). On failure returns FALSE with the reason and keeps the markup and
    // its encoding.
    BOOL Read(CString& reason);
    // Standard input is read once: it cannot change.
    BOOL CanChange() const;
    // "NAME - Orvanto" with the file's base name; for HTML with a title "TITLE - Orvanto".
    CString Caption() const;

    CString name;
    EncodingChoice encodingChoice;
    CString markup;
    // What markup's bytes are in.
    TextEncoding encoding = TextEncoding::Windows1252;
    MarkupFormat format = MarkupFormat::Markup;
    // An HTML document's title in UTF-8, empty without one.
    CString title;
};
