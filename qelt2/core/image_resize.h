#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qelt2 {

// Resamples straight-alpha RGBA8 pixels (rows top to bottom, width × 4 bytes each) to a new
// size with a Lanczos3 filter. Colour is filtered premultiplied, so transparent pixels do not
// bleed their colour into the edges. A zero source or target size gives an empty result.
std::vector<std::uint8_t> resize_lanczos3(std::span<const std::uint8_t> rgba, std::uint32_t width,
                                          std::uint32_t height, std::uint32_t new_width, std::uint32_t new_height);

}  // namespace qelt2
