#pragma once
// One link of a laid-out document as a reader meets it: the runs of one anchor.

#include <string>
#include <vector>

#include "orvanto/Geometry.h"

namespace orvanto {

struct Link {
    // Windows-1252 bytes.
    std::string target;
    // Where the link's text stands in Document::Text(), in bytes (one a character), end excluded.
    int start = 0;
    int end = 0;
    // The rectangle of each line the link's runs stand on, top to bottom.
    std::vector<Rect> lines;
};

}  // namespace orvanto
