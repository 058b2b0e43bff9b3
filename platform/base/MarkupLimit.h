#pragma once
// The largest markup the programs and the library take. Layout and painting hold several times
// the markup's size in memory, and a length counts in an int; 256 MiB keeps both far away.

constexpr long long kMaxMarkupBytes = 256LL << 20;

// What markup over the limit is refused with.
constexpr const char kMarkupTooLarge[] = "larger than 256 MiB, the most markup may have";

// The one comparison with the limit.
constexpr bool ExceedsMarkupLimit(long long bytes)
{
    return bytes > kMaxMarkupBytes;
}
