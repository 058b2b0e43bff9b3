#pragma once

// How a table the HTML reader hands over as a grid stands: its alignment in the layout, and the
// room between its cells and around their text, in points.
struct CTableFormat {
    // 0 left, 1 centre, 2 right.
    short alignment = 0;
    // Browsers' defaults: cells 2 px apart, their text 1 px in from their edges.
    double cellSpacing = 1.5;
    double cellPadding = 0.75;
};
