#include "platform/base/CObArray.h"

#include <algorithm>

void CObArray::Grow()
{
    if (items_.size() == items_.capacity() && growBy_ > 0)
        items_.reserve(items_.size() + std::max<std::size_t>(static_cast<std::size_t>(growBy_), items_.size() / 2));
}

int CObArray::Add(CObject* item)
{
    Grow();
    items_.push_back(item);
    return GetSize() - 1;
}

void CObArray::SetAtGrow(int index, CObject* item)
{
    if (index < 0)
        return;
    if (index >= GetSize())
        items_.resize(static_cast<std::size_t>(index) + 1, nullptr);
    items_[static_cast<std::size_t>(index)] = item;
}

void CObArray::InsertAt(int index, CObject* item, int count)
{
    if (count <= 0 || index < 0)
        return;
    if (index > GetSize())
        items_.resize(static_cast<std::size_t>(index), nullptr);
    items_.insert(items_.begin() + index, static_cast<std::size_t>(count), item);
}

void CObArray::RemoveAt(int index, int count)
{
    if (index < 0 || count <= 0 || index >= GetSize())
        return;
    const int end = count > GetSize() - index ? GetSize() : index + count;
    items_.erase(items_.begin() + index, items_.begin() + end);
}

void CObArray::SetSize(int newSize, int growBy)
{
    if (growBy >= 0)
        growBy_ = growBy;
    if (newSize <= 0) {
        std::vector<CObject*>().swap(items_);
        return;
    }
    items_.resize(static_cast<std::size_t>(newSize), nullptr);
}
