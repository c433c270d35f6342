#pragma once

// What one line of a journal or a log keeps of a text from outside: a few KiB, so that a flood
// of huge distinct lines costs no more than lines of that size.

#include <cstddef>
#include <string>
#include <string_view>

namespace orvel_nuv::models {

inline constexpr std::size_t SHOWN_LINE_BYTES = 2048;

// The text cut on a character boundary to `SHOWN_LINE_BYTES`, an ellipsis marking a cut.
std::string shown_line(std::string_view text);

}  // namespace orvel_nuv::models
