#include "model/CMarkupLayout.h"
#include "model/CTextRun.h"
#include "platform/base/Rect.h"

bool CMarkupLayout::SetHotLink(CTextRun* hotRun, RECT* changed)
{
    bool result = false;
    for (int i = 0; i < links.GetSize(); ++i) {
        auto* run = static_cast<CTextRun*>(links.GetAt(i));
        const BYTE wanted = run == hotRun ? 1 : 0;
        if (run->hot == wanted)
            continue;
        run->hot = wanted;
        UnionRect(changed, changed, &run->rect);
        result = true;
    }
    return result;
}
