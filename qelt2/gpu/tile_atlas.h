#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qelt2/core/atlas_pixels.h"
#include "qelt2/core/expected.h"
#include "qelt2/gpu/tile_key.h"

namespace qelt2::gpu {

inline constexpr std::uint32_t TILE_ATLAS_SIZE = 2048;
inline constexpr std::uint32_t TILE_SIZE = 256;
inline constexpr size_t TILE_SLOTS = 64;
inline constexpr size_t TILE_BYTES = TILE_SIZE * TILE_SIZE * 4;
inline constexpr const char* TILE_ATLAS_TEXTURE_LABEL = "Tile Atlas";
inline constexpr const char* TILE_SAMPLER_LABEL = "Tile Sampler";

// Where a resident tile lies: its slot and the slot's rectangle in texture coordinates.
struct TileSlot {
  std::uint64_t index = 0;
  float uv_x = 0, uv_y = 0, uv_w = 0, uv_h = 0;
  bool operator==(const TileSlot&) const = default;
};

// Decoded map tiles in one 2048 × 2048 RGBA page of 64 slots of 256 × 256. When every slot is
// taken, the least recently used tile gives up its slot. The renderer uploads the changed
// rows of `pixels` once per frame.
class TileAtlas {
 public:
  // Marks the tile most recently used.
  std::optional<TileSlot> get(const TileKey& key);
  // Places a 256 × 256 RGBA8 tile (a resident one only becomes most recent). Fewer than
  // 262,144 bytes is refused with an error; bytes beyond them are ignored.
  qelt2::expected<TileSlot, std::string> insert(const TileKey& key, std::span<const std::uint8_t> rgba);
  // Frees every slot of one tile source.
  void remove_provider(std::uint8_t provider_id);

  // The slots written since the last call: what sampled them shows other pixels now.
  std::vector<TileSlot> take_changed() { return std::exchange(changed_, {}); }

  AtlasPixels& pixels() { return pixels_; }
  bool dirty() const { return pixels_.dirty(); }

 private:
  size_t free_slot();

  std::deque<TileKey> lru_;  // least recent first; exactly the resident keys
  std::array<bool, TILE_SLOTS> used_{};
  AtlasPixels pixels_{TILE_ATLAS_SIZE};
  std::unordered_map<TileKey, TileSlot, TileKeyHash> slots_;
  std::vector<TileSlot> changed_;
};

}  // namespace qelt2::gpu
