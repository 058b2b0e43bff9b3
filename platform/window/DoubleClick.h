#pragma once
// Inside the window layer: how many presses in one place a button press makes. A view's window
// class takes double clicks, so the second press reaches it as WM_LBUTTONDBLCLK instead of a
// second WM_LBUTTONDOWN; the third comes as WM_LBUTTONDOWN again, its count there to ask for
// (ClickCount.h).

#include <cstdint>

class DoubleClickTracker {
public:
    struct Press {
        const void* window;
        unsigned button;
        // Milliseconds of the server's clock, which wraps.
        std::uint32_t time;
        int x;
        int y;
    };

    // 2 when press is the second of a double click: the same button on the same window within
    // maxTime milliseconds of the press before and maxDistance pixels (each way) of the first;
    // 3 when it goes on so from a second; else 1. The press after a third starts anew.
    int Count(const Press& press, unsigned maxTime, int maxDistance);

private:
    int count_ = 0;
    Press first_{};
    Press last_{};
};
