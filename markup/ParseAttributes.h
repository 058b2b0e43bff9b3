#pragma once

#include <cstddef>
#include <string_view>

// One name=value pair of a tag's attribute text, pointing into that text: the name trimmed, the
// value without its double quotes and otherwise as written.
struct Attribute {
    std::string_view name;
    std::string_view value;
};

// Reads the pair that starts at pos and moves pos past it; false when no '=' is left. Malformed
// text gives odd pairs, never an error.
bool NextAttribute(std::string_view text, std::size_t& pos, Attribute& attribute);
