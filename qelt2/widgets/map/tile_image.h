#pragma once

// A downloaded or cached tile body turned into the 256 × 256 RGBA8 pixels the atlas takes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qelt2/core/expected.h"

namespace qelt2::widgets::map {

// The largest tile body read from the network or the disk.
inline constexpr std::size_t MAX_TILE_BODY_BYTES = 10 * 1024 * 1024;

// A tile is 256² or 512²; anything with a side above this is refused from its header.
inline constexpr std::uint32_t MAX_TILE_SIDE = 1024;

// Tiles decoded at once in the whole process, whichever loader or cache asks: the pixel buffers
// of tile decoding stay within this many of the largest tile's.
inline constexpr std::ptrdiff_t MAX_TILE_DECODES = 4;

// Decodes any supported format (dimensions checked before decoding) and resamples other sizes
// to 256 × 256 with Lanczos3, waiting for a decode slot first. The error is the codec's
// description.
expected<std::vector<std::uint8_t>, std::string> decode_tile(std::span<const std::uint8_t> body);

}  // namespace qelt2::widgets::map
