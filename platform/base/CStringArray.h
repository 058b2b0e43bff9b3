#pragma once
// A growable array of strings.

#include <cstddef>
#include <vector>

#include "platform/base/CString.h"

class CStringArray {
public:
    int GetSize() const { return static_cast<int>(items_.size()); }
    const CString& GetAt(int index) const { return items_[static_cast<std::size_t>(index)]; }
    const CString& operator[](int index) const { return GetAt(index); }

    // Appends and returns the new element's index.
    int Add(const CString& item)
    {
        items_.push_back(item);
        return GetSize() - 1;
    }

private:
    std::vector<CString> items_;
};
