#pragma once

#include <cstddef>
#include <vector>

#include "model/SharedStyle.h"

// The last few distinct styles seen, so that a holder of an equal style shares one record with
// those before it rather than keeping its own: a document's runs come in a few dozen looks.
class RecentStyles {
public:
    // Makes style hold the record of an equal recent style, or makes it the newest one.
    void Share(SharedStyle& style);

private:
    static constexpr std::size_t kKept = 16;

    std::vector<SharedStyle> kept_;
    // The slot the next new style takes once all are in use: the oldest.
    std::size_t next_ = 0;
};
