#pragma once

#include "platform/base/CObArray.h"

// Moves the runs from first to the end of runs down so that each has its baseline lineAscent
// below the line's top; runs with the largest ascent stay where they are.
void AlignBaselines(CObArray& runs, int lineAscent, int first);
