#include "model/CMarkupLayout.h"
#include "model/CTextRun.h"
#include "platform/base/Rect.h"

bool CMarkupLayout::HitTest(const POINT& point, CTextRun** hit) const
{
    for (int i = 0; i < links.GetSize(); ++i) {
        *hit = static_cast<CTextRun*>(links.GetAt(i));
        if (PtInRect(&(*hit)->rect, point))
            return true;
    }
    return false;
}
