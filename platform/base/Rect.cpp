#include "platform/base/Rect.h"

#include <algorithm>

namespace {

// Edges are moved in 64 bits and wrapped back to 32, as the 32-bit original does, without
// signed overflow.
LONG Add(LONG value, int delta)
{
    return static_cast<LONG>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(delta));
}

bool IsEmpty(LPCRECT rect)
{
    return rect->right <= rect->left || rect->bottom <= rect->top;
}

}  // namespace

BOOL OffsetRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left = Add(rect->left, dx);
    rect->right = Add(rect->right, dx);
    rect->top = Add(rect->top, dy);
    rect->bottom = Add(rect->bottom, dy);
    return TRUE;
}

BOOL InflateRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left = Add(rect->left, -dx);
    rect->right = Add(rect->right, dx);
    rect->top = Add(rect->top, -dy);
    rect->bottom = Add(rect->bottom, dy);
    return TRUE;
}

BOOL PtInRect(LPCRECT rect, POINT point)
{
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
           point.y < rect->bottom;
}

BOOL UnionRect(LPRECT dest, LPCRECT a, LPCRECT b)
{
    if (!dest || !a || !b)
        return FALSE;
    const bool aEmpty = IsEmpty(a);
    const bool bEmpty = IsEmpty(b);
    if (aEmpty && bEmpty) {
        *dest = RECT{0, 0, 0, 0};
        return FALSE;
    }
    if (aEmpty) {
        *dest = *b;
        return TRUE;
    }
    if (bEmpty) {
        *dest = *a;
        return TRUE;
    }
    *dest = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                 std::max(a->bottom, b->bottom)};
    return TRUE;
}
