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
    // SetSize(0, -1) empties the array and releases its storage. A growBy of 0 or more sets the
    // growth step: when the array must grow it makes room for at least that many more elements
    // (0: it grows geometrically); -1 leaves the step as it was.
    void SetSize(int newSize, int growBy = -1);

private:
    // Room before an array of count elements grows by one.
    void Grow();

    std::vector<CObject*> items_;
    int growBy_ = 0;
};
