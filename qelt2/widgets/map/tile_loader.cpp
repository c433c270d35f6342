/*
 * Answers requests for tiles from memory without blocking on a fetch, and gets missing ones on a
 * bounded number of threads, from the disk cache first and then over HTTP. When all threads are
 * taken, tiles wait in a queue, and a thread that ends one fetch picks its next there. The mutex
 * guards the map, the lists and the plain counters, but is not held while downloading or decoding.
 * Threads share ownership of the state, so it outlives the loader, whose destructor only marks it
 * closed.
 */
#include "qelt2/widgets/map/tile_loader.h"

#include <algorithm>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/core/expected.h"
#include "qelt2/core/log.h"
#include "qelt2/net/http.h"
#include "qelt2/widgets/map/tile_image.h"
#include "qelt2/widgets/map/tile_provider.h"

namespace qelt2::widgets::map {

namespace {

enum class Kind { Loading, Ready, Failed };

// ready_place is valid only while kind is Ready. failures survives a retry, so the delay keeps
// growing until a success or until the entry is forgotten.
struct Entry {
  Kind kind = Kind::Loading;
  std::vector<std::uint8_t> rgba;
  std::list<gpu::TileKey>::iterator ready_place;
  std::uint32_t failures = 0;
  async_runtime::Clock::TimePoint retry_at{};
  std::uint64_t asked_in_view = 0;
};

spdlog::logger& logger() { return log::logger(TILE_LOADER_LOG_TARGET); }

struct Fetch {
  gpu::TileKey key;
  std::string url;
};

std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

// Nobody joins the thread, so the work must own whatever it uses.
void start_detached_thread(std::function<void()> work) { std::thread(std::move(work)).detach(); }

struct TileLoader::Shared {
  TileLoaderSettings settings;
  std::shared_ptr<TileCache> cache;
  std::mutex mutex;
  std::unordered_map<gpu::TileKey, Entry, gpu::TileKeyHash> map;
  // Holds exactly the keys whose entry is Ready; both change under one lock.
  std::list<gpu::TileKey> ready;  // least recently asked for first
  std::deque<Fetch> waiting;      // oldest first
  // Threads that take waiting tiles, and fetches asked for that have not ended.
  std::uint64_t running = 0;
  // Counts fetches, queued ones included, while running counts threads and stays within
  // MAX_FETCHES.
  std::uint64_t unended = 0;
  std::uint64_t view = 0;
  // Apart from the rest, so a fetch thread counts itself out only after letting go of this state.
  std::shared_ptr<std::atomic<std::uint64_t>> in_flight = std::make_shared<std::atomic<std::uint64_t>>(0);
  std::shared_ptr<std::atomic<std::uint64_t>> finished = std::make_shared<std::atomic<std::uint64_t>>(0);
  std::atomic<bool> closed = false;

  async_runtime::Clock& clock() const { return settings.clock ? *settings.clock : async_runtime::runtime_clock(); }

  // With retry_after 1 s and a maximum of 5 s, failures 1 to 4 wait 1, 2, 4 and 5 s. Doubling
  // stops at the maximum, so a long run of failures cannot overflow.
  async_runtime::Clock::Duration backoff(std::uint32_t failures) const {
    auto delay = settings.retry_after;
    for (std::uint32_t i = 1; i < failures && delay < settings.max_retry_after; ++i) delay *= 2;
    return std::min(delay, settings.max_retry_after);
  }

  void forget_locked(std::unordered_map<gpu::TileKey, Entry, gpu::TileKeyHash>::iterator found) {
    if (found->second.kind == Kind::Ready) ready.erase(found->second.ready_place);
    map.erase(found);
  }

  // Kept for the next thread free; past the bound the oldest waiting tile is forgotten, and a
  // later request asks for it again.
  void wait_locked(const gpu::TileKey& key, const std::string& url) {
    Entry& entry = map[key];
    entry.kind = Kind::Loading;
    entry.asked_in_view = view;
    waiting.push_back({key, url});
    unended += 1;
    // The bound is at least one, so the tile just queued is not the one dropped. With max_ready 3,
    // a fourth waiting tile pushes out the first.
    if (waiting.size() <= std::max<std::size_t>(settings.max_ready, 1)) return;
    map.erase(waiting.front().key);
    waiting.pop_front();
    unended -= 1;
  }

  // The fetch ended: the next waiting tile the latest view asks for, or none, when the thread
  // ends. A tile passed over is forgotten, so that a later view asking for it waits again.
  std::optional<Fetch> end_fetch() {
    std::lock_guard lock(mutex);
    unended -= 1;
    while (!closed && !waiting.empty()) {
      Fetch next = std::move(waiting.front());
      waiting.pop_front();
      const auto found = map.find(next.key);
      // The returned fetch stays counted in unended, and its thread in running.
      if (found != map.end() && found->second.asked_in_view == view) return next;
      if (found != map.end() && found->second.kind == Kind::Loading) map.erase(found);
      unended -= 1;
    }
    // Done under the lock that saw the queue empty: a request comes either before, and its tile is
    // taken here, or after, and finds room for a new thread.
    running -= 1;
    return std::nullopt;
  }

  void store_ready(const gpu::TileKey& key, std::vector<std::uint8_t> rgba) {
    std::lock_guard lock(mutex);
    // Forgets an earlier result first; otherwise a Ready entry would leave its old place in the
    // list.
    if (const auto found = map.find(key); found != map.end()) forget_locked(found);
    ready.push_back(key);
    // A fresh entry also sets failures back to zero.
    map[key] = Entry{Kind::Ready, std::move(rgba), std::prev(ready.end())};
    while (ready.size() > std::max<std::size_t>(settings.max_ready, 1)) map.erase(ready.front()), ready.pop_front();
  }

  void store_failed(const gpu::TileKey& key) {
    std::lock_guard lock(mutex);
    Entry& entry = map[key];
    if (entry.kind == Kind::Ready) ready.erase(entry.ready_place);
    entry.kind = Kind::Failed;
    entry.rgba.clear();
    entry.failures += 1;
    entry.retry_at = clock().now() + backoff(entry.failures);
  }

  // The body, or the error text of the log line.
  expected<std::string, std::string> download(const std::string& url) const {
    net::HttpRequest request{.url = url,
                             .connect_timeout = settings.connect_timeout,
                             .total_timeout = settings.total_timeout,
                             .max_body_bytes = MAX_TILE_BODY_BYTES};
    if (!settings.user_agent.empty()) request.headers.push_back({"User-Agent", settings.user_agent});
    auto response = net::send(request);
    if (!response) {
      const bool too_large = response.error().kind == net::HttpError::Kind::BodyTooLarge;
      return unexpected((too_large ? "Read error: " : "HTTP error: ") + response.error().message);
    }
    if (response->status < 200 || response->status > 299)
      return unexpected("HTTP error: status " + std::to_string(response->status));
    return std::move(response->body);
  }

  void fail(const gpu::TileKey& key, const std::string& url, const std::string& error) {
    logger().warn("Tile fetch failed for {}: {}", debug_text(key), error);
    logger().debug("Failed tile URL: {}", url_for_log(url));
    store_failed(key);
  }

  // A loader that went decodes nothing more: its pixels would only be dropped.
  void fetch(const gpu::TileKey& key, const std::string& url) {
    if (closed) return;
    if (cache) {
      // A miss falls through to the download, whose put then replaces a stored file that did not
      // decode.
      if (auto hit = cache->get(key)) return store_ready(key, std::move(*hit));
    }
    const auto body = download(url);
    if (!body) return fail(key, url, body.error());
    // Asked again, since the loader may have gone during the download.
    if (closed) return;
    // Decoding comes before put, so a body that does not decode never reaches the disk cache.
    auto rgba = decode_tile(bytes_of(*body));
    if (!rgba) return fail(key, url, "Decode error: " + rgba.error());
    if (cache) cache->put(key, bytes_of(*body));
    store_ready(key, std::move(*rgba));
  }
};

TileLoader::TileLoader(TileLoaderSettings settings, std::shared_ptr<TileCache> cache)
    : shared_(std::make_shared<Shared>()) {
  shared_->settings = std::move(settings);
  shared_->cache = std::move(cache);
}

// Does not wait: a running download goes on to its end or its timeout, and the last thread
// releases the state.
TileLoader::~TileLoader() { shared_->closed = true; }

TileState TileLoader::request(const gpu::TileKey& key, const std::string& url) {
  Shared& s = *shared_;
  std::lock_guard lock(s.mutex);
  const auto found = s.map.find(key);
  if (found != s.map.end()) {
    Entry& entry = found->second;
    if (entry.kind == Kind::Ready) {
      s.ready.splice(s.ready.end(), s.ready, entry.ready_place);
      return TileReady{entry.rgba};
    }
    if (entry.kind == Kind::Loading) {
      // Marks a queued tile as still wanted, or end_fetch would pass it over.
      entry.asked_in_view = s.view;
      return TileLoading{};
    }
    // A failure whose time has come goes on below like a new tile, but keeps its count of
    // failures.
    if (s.clock().now() < entry.retry_at) return TileFailed{entry.retry_at};
  }
  if (s.running >= MAX_FETCHES) {
    s.wait_locked(key, url);
    return TileLoading{};
  }
  // Counted before the thread starts, so its count-out never comes first.
  s.in_flight->fetch_add(1);
  try {
    // The mutex is held here, so start_thread must not run the work before it returns: storing the
    // result takes the same mutex.
    s.settings.start_thread([shared = shared_, counter = s.in_flight, finished = s.finished, key, url]() mutable {
      for (std::optional<Fetch> next = Fetch{key, url}; next; next = shared->end_fetch()) {
        shared->fetch(next->key, next->url);
        finished->fetch_add(1);
        async_runtime::run_on_ui_thread([] {});
      }
      // This may be the last owner, and releasing the cache can join its loading and write its
      // index. The counter is a separate copy, still valid afterwards.
      shared.reset();
      counter->fetch_sub(1);
    });
  } catch (const std::system_error& error) {
    s.in_flight->fetch_sub(1);
    // A fetch that cannot start now is due: the tile is asked for again on a later frame.
    logger().warn("Tile fetch thread did not start: {}", error.what());
    return TileLoading{};
  }
  // Still under the lock, so the new thread cannot reach end_fetch and count down before this.
  s.running += 1;
  s.unended += 1;
  s.map[key].kind = Kind::Loading;
  return TileLoading{};
}

// Tiles still queued from earlier views are dropped when a thread reaches them, unless asked for
// again since.
void TileLoader::begin_view() {
  std::lock_guard lock(shared_->mutex);
  shared_->view += 1;
}

void TileLoader::clear_provider(std::uint8_t provider_id) {
  Shared& s = *shared_;
  std::lock_guard lock(s.mutex);
  for (auto it = s.map.begin(); it != s.map.end();) {
    // Taken before the erase, which invalidates it.
    auto next = std::next(it);
    if (it->first.provider_id == provider_id) s.forget_locked(it);
    it = next;
  }
  // Queued fetches end here; one already running stays counted until its thread ends it.
  s.unended -= std::erase_if(s.waiting, [&](const Fetch& fetch) { return fetch.key.provider_id == provider_id; });
}

// Counts threads that have not let go of the state, not tiles: one thread may fetch many.
std::uint64_t TileLoader::in_flight() const { return shared_->in_flight->load(); }

std::uint64_t TileLoader::fetching() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->unended;
}

std::uint64_t TileLoader::finished() const { return shared_->finished->load(); }

}  // namespace qelt2::widgets::map
