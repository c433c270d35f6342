#pragma once

// Whether a colour text reads as a dark background.

#include <string_view>

namespace orvel_nuv::theme_data {

// The plain mean of the red, green and blue of "#RRGGBB…" below one half. Unreadable pairs
// count as 0 and texts too short to hold three pairs count as dark.
bool is_dark_color(std::string_view color);

}  // namespace orvel_nuv::theme_data
