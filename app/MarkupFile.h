#pragma once

#include "platform/base/CString.h"

// The file whose markup the main dialog shows, named as on the command line; "-" is standard
// input.
class CMarkupFile {
public:
    explicit CMarkupFile(const CString& fileName);

    // Reads every byte again. On failure returns FALSE with the reason and keeps the markup.
    BOOL Read(CString& reason);
    // Standard input is read once: it cannot change.
    BOOL CanChange() const;
    // "NAME - Orvanto" with the file's base name.
    CString Caption() const;

    CString name;
    CString markup;
};

// The longest markup a string holds.
constexpr long long kMaxMarkupBytes = 0x7FFFFFFF;
