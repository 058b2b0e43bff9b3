#include "app/ResizeLayout.h"

void CResizeLayout::Start(SIZE client)
{
    start_ = client;
    children_.clear();
}

void CResizeLayout::Add(int id, const RECT& rect, BOOL stretch)
{
    children_.push_back(Child{id, rect, stretch});
}

RECT CResizeLayout::RectFor(int id, SIZE client) const
{
    const LONG dx = client.cx - start_.cx;
    const LONG dy = client.cy - start_.cy;
    for (const Child& child : children_) {
        if (child.id != id)
            continue;
        RECT rect = child.rect;
        rect.right += dx;
        if (child.stretch)
            rect.bottom += dy;
        else
            rect.left += dx;
        return rect;
    }
    return RECT{0, 0, 0, 0};
}

std::vector<int> CResizeLayout::Ids() const
{
    std::vector<int> ids;
    for (const Child& child : children_)
        ids.push_back(child.id);
    return ids;
}
