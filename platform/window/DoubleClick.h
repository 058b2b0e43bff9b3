#pragma once
// Inside the window layer: which button presses are the second press of a double click. A view's
// window class takes double clicks, so that press reaches it as WM_LBUTTONDBLCLK instead of a
// second WM_LBUTTONDOWN.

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

    // Whether press is the second of a double click: the same button on the same window within
    // maxTime milliseconds and maxDistance pixels (each way) of a first press. The press after a
    // second press starts anew, so a triple click is a double click and a first press.
    bool IsSecondPress(const Press& press, unsigned maxTime, int maxDistance);

private:
    bool pending_ = false;
    Press first_{};
};
