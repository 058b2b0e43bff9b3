#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/SharedStyle.h"

// The styles given out lately, so that holders of equal styles share one record rather than
// each keeping its own: a document's runs come in a few dozen looks. A style is looked for in
// one set of two, chosen by a digest of its numbers, so that a style seen for the first time
// costs as little as one seen before.
class RecentStyles {
public:
    RecentStyles() = default;
    // The last style given out is kept as a place in this object's own sets.
    RecentStyles(const RecentStyles&) = delete;
    RecentStyles& operator=(const RecentStyles&) = delete;

    // The record of a recent style equal to style, or a new one; the reference holds until the
    // next call.
    const SharedStyle& Share(const CTextStyle& style);
    // Makes style hold the record of an equal recent style, or keeps its record as a recent one.
    void Share(SharedStyle& style);

private:
    static constexpr std::size_t kSets = 64;

    struct Kept {
        std::uint64_t digest = 0;
        SharedStyle style;
    };

    // The set's slot holding a style equal to style, made the set's first; null when none does.
    Kept* Find(const CTextStyle& style, std::uint64_t digest);
    // Makes style the first of its set, in place of the one used less lately.
    const SharedStyle& Keep(const SharedStyle& style, std::uint64_t digest);

    // Each set's style used last first.
    std::array<Kept, 2 * kSets> kept_;
    // The first of a set, where the style given out last went: a run of pieces in one look
    // finds it there without a digest. Null until a style was given out.
    Kept* last_ = nullptr;
};
