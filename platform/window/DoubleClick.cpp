#include "platform/window/DoubleClick.h"

#include <cstdlib>

int DoubleClickTracker::Count(const Press& press, unsigned maxTime, int maxDistance)
{
    const bool goesOn = count_ > 0 && count_ < 3 && press.window == first_.window && press.button == first_.button &&
                        static_cast<std::uint32_t>(press.time - last_.time) <= maxTime &&
                        std::abs(press.x - first_.x) <= maxDistance && std::abs(press.y - first_.y) <= maxDistance;
    if (goesOn) {
        ++count_;
    } else {
        count_ = 1;
        first_ = press;
    }
    last_ = press;
    return count_;
}
