#pragma once

// Downloaded map tiles kept on disk across runs, bounded in count and bytes, the least
// recently used evicted first. The order of use survives restarts in `index.bin`: 10-byte
// records (x i32 LE, y i32 LE, z, provider id), oldest first.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <unordered_map>
#include <vector>

#include "qelt2/gpu/tile_key.h"

namespace qelt2::widgets::map {

struct TileCacheLimits {
  std::uint64_t max_entries = 65'536;
  std::optional<std::uint64_t> max_bytes = std::uint64_t{1} << 30;
  // Changes of the order after which the index is written again, so that a crash loses little.
  std::uint32_t index_every = 64;
};

// Starts the reading of the index and the folder; the cache joins the thread when it goes.
using StartLoading = std::function<std::thread(std::function<void()>)>;
std::thread start_loading_thread(std::function<void()> work);

class TileCache {
 public:
  // Reads the index (dropping repeated keys, keeping the latest use), adopts tile files that it
  // does not list as the oldest entries, and evicts down to the limits, all on a thread of its
  // own: a big index or folder never holds up the caller. Tiles are read and stored meanwhile,
  // and their uses count as newer than everything the index lists.
  explicit TileCache(std::filesystem::path dir, TileCacheLimits limits = {},
                     const StartLoading& start_loading = start_loading_thread);
  // Waits for the loading, then writes the index when the order changed since the last write.
  ~TileCache();
  TileCache(const TileCache&) = delete;
  TileCache& operator=(const TileCache&) = delete;

  std::filesystem::path tile_path(const gpu::TileKey& key) const;
  // The keys of `dir`/index.bin in file order; empty when unreadable, not a whole number of
  // records or over twice what a cache of `max_entries` writes (the tile files are adopted then).
  static std::vector<gpu::TileKey> read_index(const std::filesystem::path& dir,
                                              std::uint64_t max_entries = TileCacheLimits{}.max_entries);

  // The tile's 256 × 256 RGBA8 pixels; marks it most recently used.
  std::optional<std::vector<std::uint8_t>> get(const gpu::TileKey& key);
  // Stores the body as downloaded (written to a temporary file and renamed) and evicts.
  void put(const gpu::TileKey& key, std::span<const std::uint8_t> body);
  // Written only once loaded: before that it would lose the order of the tiles not yet read.
  void write_index();
  void wait_until_loaded();

  std::uint64_t entry_count();
  std::uint64_t total_bytes();

 private:
  struct Entry {
    std::list<gpu::TileKey>::iterator place;
    // None while the key's file is missing.
    std::optional<std::uint64_t> size;
  };

  // The index's keys and the stray tile files, oldest first, with their sizes on disk.
  std::vector<std::pair<gpu::TileKey, std::optional<std::uint64_t>>> read_stored(bool& dirty) const;
  void load();
  void append_locked(const gpu::TileKey& key, std::optional<std::uint64_t> size);
  void remove_locked(const gpu::TileKey& key);
  void evict_locked();
  void changed_locked();
  void write_index_locked();

  std::filesystem::path dir_;
  TileCacheLimits limits_;
  std::mutex mutex_;
  std::list<gpu::TileKey> order_;  // least recently used first
  std::unordered_map<gpu::TileKey, Entry, gpu::TileKeyHash> entries_;
  std::uint64_t total_ = 0;
  std::uint32_t changes_ = 0;
  bool dirty_ = false;
  bool loaded_ = false;
  std::condition_variable loaded_changed_;
  std::thread loading_;
};

}  // namespace qelt2::widgets::map
