#include "platform/device/UnhintedAdvance.h"

#include <algorithm>
#include <cstdint>

#include FT_ADVANCES_H
#include FT_GASP_H

bool GridFitsAt(FT_Face face, int emHeight)
{
    const FT_Int flags = FT_Get_Gasp(face, static_cast<FT_UInt>(std::clamp(emHeight, 0, 0xFFFF)));
    return flags == FT_GASP_NO_TABLE || (flags & FT_GASP_DO_GRIDFIT) != 0;
}

int UnhintedAdvance(FT_Face face, unsigned glyph, int emHeight)
{
    FT_Fixed design = 0;
    if (face->units_per_EM == 0 || FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &design) != 0 || design <= 0)
        return 0;
    const std::int64_t unitsPerEm = face->units_per_EM;
    const std::int64_t sixtyFourths = (static_cast<std::int64_t>(design) * emHeight * 64 + unitsPerEm / 2) / unitsPerEm;
    return static_cast<int>((sixtyFourths + 32) >> 6);
}
