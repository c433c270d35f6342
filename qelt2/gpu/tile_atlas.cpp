/*
 * Keeps map tiles in the fixed slots of one texture page and decides which tile gives way when the
 * page is full. An insert first looks for the key, then checks the data, takes a slot, copies the
 * pixels and records the slot as changed. The slot map, the use flags and the recency list
 * describe the same set of tiles, so whatever adds or drops a tile must update all three.
 */
#include "qelt2/gpu/tile_atlas.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "qelt2/core/log.h"

namespace qelt2::gpu {

namespace {

constexpr std::string_view LOG_TARGET = "qelt2::gpu::tile_atlas";
constexpr size_t COLUMNS = TILE_ATLAS_SIZE / TILE_SIZE;

TileSlot slot_at(size_t index) {
  // A float, so that 256 / 2048 gives 0.125 and not an integer 0. Slot 9 is column 1, row 1, at
  // (0.125, 0.125).
  constexpr float SIZE = TILE_ATLAS_SIZE;
  const auto column = static_cast<float>(index % COLUMNS);
  const auto row = static_cast<float>(index / COLUMNS);
  return TileSlot{index, column * TILE_SIZE / SIZE, row * TILE_SIZE / SIZE, TILE_SIZE / SIZE, TILE_SIZE / SIZE};
}

}  // namespace

std::optional<TileSlot> TileAtlas::get(const TileKey& key) {
  const auto it = slots_.find(key);
  if (it == slots_.end()) return std::nullopt;
  if (const auto at = std::find(lru_.begin(), lru_.end(), key); at != lru_.end()) lru_.erase(at);
  lru_.push_back(key);
  return it->second;
}

size_t TileAtlas::free_slot() {
  const auto free = std::find(used_.begin(), used_.end(), false);
  if (free != used_.end()) return static_cast<size_t>(free - used_.begin());
  // Reached only with all slots used, so the list is not empty. The key is copied because
  // pop_front destroys the original.
  const TileKey oldest = lru_.front();
  lru_.pop_front();
  const size_t index = slots_.at(oldest).index;
  slots_.erase(oldest);
  used_[index] = false;
  return index;
}

qelt2::expected<TileSlot, std::string> TileAtlas::insert(const TileKey& key, std::span<const std::uint8_t> rgba) {
  if (auto resident = get(key)) return *resident;
  // Checked before free_slot, so refused data evicts nothing.
  if (rgba.size() < TILE_BYTES) {
    // A short buffer is the loader's fault; the tile is left out instead of stopping the program.
    std::string error = fmt::format("Tile RGBA data too small: {} < {}", rgba.size(), TILE_BYTES);
    qelt2::log::logger(LOG_TARGET).error("{}", error);
    return qelt2::unexpected(std::move(error));
  }
  const size_t index = free_slot();
  const size_t column = index % COLUMNS;
  const size_t row = index / COLUMNS;
  // Copied row by row because a tile row is 1,024 bytes while a page row is 8,192.
  for (std::uint32_t r = 0; r < TILE_SIZE; ++r)
    std::memcpy(pixels_.at(static_cast<std::uint32_t>(column * TILE_SIZE), static_cast<std::uint32_t>(row * TILE_SIZE + r)),
                rgba.data() + size_t{r} * TILE_SIZE * 4, TILE_SIZE * 4);
  pixels_.mark_dirty(static_cast<std::uint32_t>(row * TILE_SIZE), TILE_SIZE);
  used_[index] = true;
  const TileSlot slot = slot_at(index);
  slots_[key] = slot;
  changed_.push_back(slot);
  lru_.push_back(key);
  return slot;
}

void TileAtlas::remove_provider(std::uint8_t provider_id) {
  // The slot's pixels stay in the page until another tile overwrites them.
  std::erase_if(slots_, [&](const auto& entry) {
    if (entry.first.provider_id != provider_id) return false;
    used_[entry.second.index] = false;
    return true;
  });
  // A key left here would later make free_slot look up a tile that slots_ no longer holds.
  std::erase_if(lru_, [&](const TileKey& key) { return key.provider_id == provider_id; });
}

}  // namespace qelt2::gpu
