#pragma once
// One link of a laid-out document as a reader meets it: the runs of one anchor.

#include <string>
#include <vector>

#include "orvanto/Geometry.h"

namespace orvanto {

struct Link {
    // In the markup's encoding, as Document::LinkAt gives it.
    std::string target;
    // Where the link's text stands in Document::Text(), in characters, end excluded.
    int start = 0;
    int end = 0;
    // The rectangle of each line the link's runs stand on, top to bottom.
    std::vector<Rect> lines;
};

}  // namespace orvanto
