#include "platform/window/DoubleClick.h"

#include <cstdlib>

bool DoubleClickTracker::IsSecondPress(const Press& press, unsigned maxTime, int maxDistance)
{
    const bool second = pending_ && press.window == first_.window && press.button == first_.button &&
                        static_cast<std::uint32_t>(press.time - first_.time) <= maxTime &&
                        std::abs(press.x - first_.x) <= maxDistance && std::abs(press.y - first_.y) <= maxDistance;
    pending_ = !second;
    first_ = press;
    return second;
}
