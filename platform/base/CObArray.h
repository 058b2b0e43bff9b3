#pragma once
// A growable array of CObject pointers. It does not delete what it holds.

#include <cstddef>
#include <vector>

#include "platform/base/CObject.h"

class CObArray {
public:
    int GetSize() const { return static_cast<int>(items_.size()); }
    CObject* GetAt(int index) const { return items_[static_cast<std::size_t>(index)]; }
    CObject* operator[](int index) const { return GetAt(index); }

    // Appends and returns the new element's index.
    int Add(CObject* item);
    // Stores at index, growing the array with nulls when index is past the end.
    void SetAtGrow(int index, CObject* item);
    // Inserts count copies of item before index (at the end when index is past it).
    void InsertAt(int index, CObject* item, int count = 1);
    void RemoveAt(int index, int count = 1);
    // SetSize(0, -1) empties the array and releases its storage; growBy is kept for callers'
    // sake, the vector grows geometrically.
    void SetSize(int newSize, int growBy = -1);

private:
    std::vector<CObject*> items_;
};
