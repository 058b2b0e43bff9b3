#pragma once
// One laid-out run of text, for inspection.

#include <string>

#include "orvanto/Geometry.h"

namespace orvanto {

enum class Alignment { Left = 0, Center = 1, Right = 2 };

struct Run {
    // Bytes in the markup's encoding, as are face and link; a line break of the markup starts
    // a new line and is no run.
    std::string text;
    std::string face;
    double pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Color color;
    // HTML size 1 to 7 of the text; 3 is the base size.
    int htmlSize = 3;
    Alignment alignment = Alignment::Left;
    // Where the run's text is drawn; the baseline lies ascent pixels below rect.top.
    Rect rect;
    int ascent = 0;
    // The runs of one line share it and stand together, left to right.
    int line = 0;
    // The link target; empty outside links.
    std::string link;
    // Whether the run is the hot link run, drawn in the hot colour and underlined.
    bool hot = false;
};

}  // namespace orvanto
