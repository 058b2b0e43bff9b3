#pragma once

#include <cstddef>
#include <vector>

#include "model/SharedStyle.h"

// The last few distinct styles given out, so that holders of equal styles share one record
// rather than each keeping its own: a document's runs come in a few dozen looks.
class RecentStyles {
public:
    // The record of a recent style equal to style, or a new one; the reference holds until the
    // next call.
    const SharedStyle& Share(const CTextStyle& style);
    // Makes style hold the record of an equal recent style, or keeps its record as a recent one.
    void Share(SharedStyle& style);

private:
    static constexpr std::size_t kKept = 16;

    // Whether a kept style equals style; it is then brought to the front.
    bool Bring(const CTextStyle& style);
    // Puts style at the front, in place of the one unused longest when all slots are taken.
    void Keep(const SharedStyle& style);

    // The style given out last first.
    std::vector<SharedStyle> kept_;
};
