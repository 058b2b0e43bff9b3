#pragma once

#include "platform/base/CString.h"
#include "markup/MarkupEncoding.h"
#include "platform/base/TextEncoding.h"

// The file whose markup the main dialog shows, named as on the command line; "-" is standard
// input.
class CMarkupFile {
public:
    CMarkupFile(const CString& fileName, EncodingChoice encodingChoice);

    // Reads every byte again and takes the encoding the choice gives for them (a UTF-8 byte order
    // mark is then no markup). On failure returns FALSE with the reason and keeps the markup and
    // its encoding.
    BOOL Read(CString& reason);
    // Standard input is read once: it cannot change.
    BOOL CanChange() const;
    // "NAME - Orvanto" with the file's base name.
    CString Caption() const;

    CString name;
    EncodingChoice encodingChoice;
    CString markup;
    // What markup's bytes are in.
    TextEncoding encoding = TextEncoding::Windows1252;
};
