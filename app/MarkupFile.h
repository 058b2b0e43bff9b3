#pragma once

#include "platform/base/CString.h"
#include "platform/base/CodePageOption.h"

// The file whose markup the main dialog shows, named as on the command line; "-" is standard
// input.
class CMarkupFile {
public:
    CMarkupFile(const CString& fileName, CodePageChoice encoding);

    // Reads every byte again and sets the process's code page as encoding says for them (a
    // UTF-8 byte order mark is then no markup). On failure returns FALSE with the reason and
    // keeps the markup.
    BOOL Read(CString& reason);
    // Standard input is read once: it cannot change.
    BOOL CanChange() const;
    // "NAME - Orvanto" with the file's base name.
    CString Caption() const;

    CString name;
    CodePageChoice encoding;
    CString markup;
};

// The longest markup a string holds.
constexpr long long kMaxMarkupBytes = 0x7FFFFFFF;
