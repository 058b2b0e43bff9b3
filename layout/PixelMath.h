#pragma once
// Layout works in 32-bit pixels. Comparisons that could leave that range are made in 64 bits;
// edges and pens that leave it wrap around modulo 2^32, as the 32-bit arithmetic of a device
// does, so that no view or font size makes the arithmetic undefined.

#include <cstdint>

inline int WrapToInt(std::int64_t value)
{
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

inline int AddWrapped(int a, int b)
{
    return WrapToInt(static_cast<std::int64_t>(a) + b);
}
