#pragma once

#include <vector>

#include "platform/base/Win32Types.h"

// Where a resizable dialog's children go as it grows: a stretching child keeps its margins to
// all four edges, a child pinned to the top right keeps its distance to the right edge.
class CResizeLayout {
public:
    // The dialog's client size the children's rectangles were made for.
    void Start(SIZE client);
    void Add(int id, const RECT& rect, BOOL stretch);
    BOOL IsStarted() const { return !children_.empty(); }
    // Each child's rectangle for the new client size, by id.
    RECT RectFor(int id, SIZE client) const;
    std::vector<int> Ids() const;

private:
    struct Child {
        int id;
        RECT rect;
        BOOL stretch;
    };
    SIZE start_{};
    std::vector<Child> children_;
};
