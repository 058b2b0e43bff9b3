#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Finds an entry of a fixed array by its name in one or two probes, the slots filled when the
// program is built: the HTML reader looks a name up for every tag and every character reference,
// and a binary search over strings cost more than the rest of reading the tag.
//
// Entry has a std::string_view name; names are distinct. Slots must be a power of two well above
// Count, so that a name that is not there soon meets an empty slot.
template <typename Entry, std::size_t Count, std::size_t Slots>
class StaticNameTable {
    static_assert((Slots & (Slots - 1)) == 0 && Count < Slots / 2 && Slots < 0xFFFF);

public:
    constexpr explicit StaticNameTable(const Entry (&entries)[Count]) : entries_(entries), slots_()
    {
        for (std::size_t slot = 0; slot < Slots; ++slot)
            slots_[slot] = kEmpty;
        for (std::size_t i = 0; i < Count; ++i) {
            std::size_t slot = Hash(entries[i].name) & (Slots - 1);
            while (slots_[slot] != kEmpty)
                slot = (slot + 1) & (Slots - 1);
            slots_[slot] = static_cast<std::uint16_t>(i);
        }
    }

    // The entry of the name, or null.
    const Entry* Find(std::string_view name) const
    {
        for (std::size_t slot = Hash(name) & (Slots - 1);; slot = (slot + 1) & (Slots - 1)) {
            const std::uint16_t index = slots_[slot];
            if (index == kEmpty)
                return nullptr;
            if (Same(entries_[index].name, name))
                return &entries_[index];
        }
    }

private:
    static constexpr std::uint16_t kEmpty = 0xFFFF;

    // FNV-1a: names of a few letters differ in their last ones as often as in their first.
    static constexpr std::uint32_t Hash(std::string_view name)
    {
        std::uint32_t hash = 2166136261u;
        for (const char ch : name)
            hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
        return hash ^ (hash >> 16);
    }

    // Names are a few bytes long: compared in place, without a call.
    static bool Same(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }

    const Entry* entries_;
    std::array<std::uint16_t, Slots> slots_;
};
