/*
 * Identifies a map tile by value and hashes that identity for use as a key in unordered
 * containers.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace qelt2::gpu {

// One map tile: its column, row, zoom level and tile source.
struct TileKey {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint8_t z = 0;
  std::uint8_t provider_id = 0;
  bool operator==(const TileKey&) const = default;
};

struct TileKeyHash {
  size_t operator()(const TileKey& key) const noexcept {
    // The casts to 32 bits stop sign extension: a y of -1 would otherwise set the upper half and
    // wipe out x.
    const std::uint64_t packed = std::uint64_t{static_cast<std::uint32_t>(key.x)} << 32 |
                                 std::uint64_t{static_cast<std::uint32_t>(key.y)};
    return std::hash<std::uint64_t>{}(packed) ^ (std::size_t{key.z} << 1 | std::size_t{key.provider_id} << 9) * 0x9E3779B97F4A7C15ull;
  }
};

}  // namespace qelt2::gpu
