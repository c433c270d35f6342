#pragma once

// Turns a map's wish for a tile into decoded pixels without blocking the UI thread: answers
// from memory at once and fetches unknown tiles (disk cache first, then HTTP) on short-lived
// detached threads, at most `MAX_FETCHES` at a time per loader; a tile asked for while they all
// run waits for the first of them to end, so a view's tiles are fetched without more asking.
// The threads hold what they read (settings, clock, cache, the loader's map), so a loader may go
// while they still run; what they bring after it went is not decoded.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "qelt2/async_runtime/clock.h"
#include "qelt2/gpu/tile_key.h"
#include "qelt2/widgets/map/tile_cache.h"

namespace qelt2::widgets::map {

inline constexpr std::uint64_t MAX_FETCHES = 8;
inline constexpr const char* TILE_LOADER_LOG_TARGET = "qelt2::widgets::visual::map_view::tile_loader";

// A new detached thread running `work`.
void start_detached_thread(std::function<void()> work);

struct TileLoaderSettings {
  // Sent with every request: tile servers refuse anonymous clients, and the name is the
  // application's, not the toolkit's.
  std::string user_agent;
  // Decoded tiles kept in memory, and tiles waiting for a fetch thread; the least recently asked
  // for go first.
  std::size_t max_ready = 256;
  // A failed tile is asked for again after this, doubled with each failure up to the maximum.
  std::chrono::milliseconds retry_after = std::chrono::seconds(5);
  std::chrono::milliseconds max_retry_after = std::chrono::minutes(5);
  std::chrono::milliseconds connect_timeout = std::chrono::seconds(10);
  std::chrono::milliseconds total_timeout = std::chrono::seconds(30);
  // The runtime's clock when none. Shared, since fetch threads outlive their loader.
  std::shared_ptr<async_runtime::Clock> clock;
  // Runs one fetch on a thread of its own; throws `std::system_error` when no thread starts,
  // and the tile is then asked for again on a later frame.
  std::function<void(std::function<void()>)> start_thread = start_detached_thread;
};

struct TileLoading {
  bool operator==(const TileLoading&) const = default;
};
struct TileReady {
  std::vector<std::uint8_t> rgba;  // 256 × 256 RGBA8
  bool operator==(const TileReady&) const = default;
};
struct TileFailed {
  // When the tile may be asked for again.
  std::chrono::steady_clock::time_point retry_at{};
  bool operator==(const TileFailed&) const = default;
};
using TileState = std::variant<TileLoading, TileReady, TileFailed>;

class TileLoader {
 public:
  explicit TileLoader(TileLoaderSettings settings = {}, std::shared_ptr<TileCache> cache = nullptr);
  ~TileLoader();
  TileLoader(const TileLoader&) = delete;
  TileLoader& operator=(const TileLoader&) = delete;

  // On the UI thread. Ready answers with a copy of the pixels.
  TileState request(const gpu::TileKey& key, const std::string& url);
  // A paint of the map's view starts. A tile waiting for a thread is fetched only while the latest
  // view asks for it: a flight over many tiles then brings only those it still shows.
  void begin_view();
  // Forgets every tile of one source; running fetches still store their results.
  void clear_provider(std::uint8_t provider_id);
  // Fetch threads running.
  std::uint64_t in_flight() const;
  // Tiles asked for whose fetch has not ended: running or waiting for a thread.
  std::uint64_t fetching() const;
  // Fetches that ended, with pixels or failed, since the loader was made. Each end also wakes the
  // UI thread, so a map waiting for tiles draws again only when one came.
  std::uint64_t finished() const;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace qelt2::widgets::map
