#include "layout/AlignBaselines.h"

#include "layout/PixelMath.h"
#include "model/CTextRun.h"
#include "platform/base/Rect.h"

void AlignBaselines(CObArray& runs, int lineAscent, int first)
{
    for (int i = first; i < runs.GetSize(); ++i) {
        auto* run = static_cast<CTextRun*>(runs[i]);
        if (run->ascent != lineAscent)
            OffsetRect(&run->rect, 0, WrapToInt(static_cast<std::int64_t>(lineAscent) - run->ascent));
    }
}
