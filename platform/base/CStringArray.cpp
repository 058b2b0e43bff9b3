#include "platform/base/CStringArray.h"

int CStringArray::Add(const CString& item)
{
    items_.push_back(item);
    return GetSize() - 1;
}
