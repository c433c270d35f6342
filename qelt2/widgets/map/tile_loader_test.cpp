#include "qelt2/widgets/map/tile_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <string>
#include <system_error>
#include <thread>

#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/core/testing/heap_bytes.h"
#include "qelt2/core/testing/log_capture.h"
#include "qelt2/core/testing/temp_dir.h"
#include "qelt2/testing/wait_until.h"
#include "qelt2/widgets/map/testing/tile_server.h"
#include "qelt2/widgets/map/tile_image.h"
#include "qelt2/widgets/map/tile_provider.h"

namespace qelt2::widgets::map {
namespace {

using gpu::TileKey;
using qelt2::testing::wait_until;
using testing::png_body;
using testing::tile_colour;
using testing::TileServer;

struct Fixture {
  TileServer server;
  std::shared_ptr<async_runtime::ManualClock> clock = std::make_shared<async_runtime::ManualClock>();
  TileProvider provider{.url_template = server.url_template()};

  TileLoaderSettings settings() { return {.user_agent = "orvel-test/1", .clock = clock}; }
  std::string url(const TileKey& key) const {
    return provider.tile_url(static_cast<std::uint32_t>(key.x), static_cast<std::uint32_t>(key.y), key.z);
  }
  // Asks until the tile is no longer loading.
  TileState settle(TileLoader& loader, const TileKey& key) {
    TileState state = TileLoading{};
    wait_until([&] {
      state = loader.request(key, url(key));
      return !std::holds_alternative<TileLoading>(state);
    });
    return state;
  }
};

TEST(TileLoader, ReadyTilesCarryTheDecodedPixelsAndTheApplicationsUserAgent) {
  Fixture f;
  TileLoader loader(f.settings());
  const TileKey key{3, 1, 2, 0};
  f.server.serve(key);
  const auto state = f.settle(loader, key);
  ASSERT_TRUE(std::holds_alternative<TileReady>(state));
  const auto& rgba = std::get<TileReady>(state).rgba;
  ASSERT_EQ(rgba.size(), 256u * 256 * 4);
  EXPECT_EQ((testing::Rgb{rgba[0], rgba[1], rgba[2]}), tile_colour(3, 1, 2));
  const auto seen = f.server.server().wait_for_request([](const auto& r) { return r.path == "/2/3/1.png"; });
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->header("User-Agent"), "orvel-test/1");
}

TEST(TileLoader, AtMostEightFetchesRunAtOnce) {
  Fixture f;
  TileLoader loader(f.settings());
  std::vector<TileKey> keys;
  for (int x = 0; x < 20; ++x) keys.push_back({x, 0, 5, 0});
  for (const auto& key : keys) f.server.never_answer(key);
  for (const auto& key : keys) EXPECT_TRUE(std::holds_alternative<TileLoading>(loader.request(key, f.url(key))));
  EXPECT_EQ(loader.in_flight(), MAX_FETCHES);
  ASSERT_TRUE(wait_until([&] { return f.server.tile_requests() == MAX_FETCHES; }));
  for (const auto& key : keys) loader.request(key, f.url(key));
  EXPECT_EQ(loader.in_flight(), MAX_FETCHES);
  f.server.server().stop();  // the hung fetches end with a transport error
  ASSERT_TRUE(wait_until([&] { return loader.in_flight() == 0; }));
}

// The first eight start at once; the rest wait and are fetched as those end, without being
// asked for again, the newest as many as the loader keeps.
TEST(TileLoader, TilesAskedForWhileEveryFetchRunsWaitForAThreadUpToTheBound) {
  Fixture f;
  auto settings = f.settings();
  settings.max_ready = 2;
  TileLoader loader(settings);
  std::vector<TileKey> keys;
  for (int x = 0; x < 13; ++x) keys.push_back({x, 0, 4, 0});
  for (std::size_t i = 0; i < keys.size(); ++i)
    f.server.serve(keys[i], std::chrono::milliseconds(i < MAX_FETCHES ? 300 : 0));
  for (const auto& key : keys) EXPECT_TRUE(std::holds_alternative<TileLoading>(loader.request(key, f.url(key))));
  EXPECT_EQ(loader.in_flight(), MAX_FETCHES);
  EXPECT_EQ(loader.fetching(), MAX_FETCHES + 2);
  ASSERT_TRUE(wait_until([&] { return loader.fetching() == 0; }));
  for (std::size_t i = 0; i < keys.size(); ++i)
    EXPECT_EQ(f.server.requests_for(keys[i]), i < MAX_FETCHES || i + 2 >= keys.size() ? 1u : 0u) << i;
  // A tile that waited past the bound is fetched when asked for again.
  EXPECT_TRUE(std::holds_alternative<TileReady>(f.settle(loader, keys[8])));
  ASSERT_TRUE(wait_until([&] { return loader.in_flight() == 0; }));
}

// A view that moved on (a flight over many tiles) leaves the tiles it no longer asks for unfetched;
// asked for again later, such a tile waits and comes as any other.
TEST(TileLoader, AWaitingTileIsFetchedOnlyWhileTheLatestViewAsksForIt) {
  Fixture f;
  TileLoader loader(f.settings());
  std::vector<TileKey> keys;
  for (int x = 0; x < 12; ++x) keys.push_back({x, 0, 4, 0});
  for (std::size_t i = 0; i < keys.size(); ++i)
    f.server.serve(keys[i], std::chrono::milliseconds(i < MAX_FETCHES ? 300 : 0));
  loader.begin_view();
  for (const auto& key : keys) loader.request(key, f.url(key));
  EXPECT_EQ(loader.fetching(), keys.size());
  // The next view shows only the last waiting tile.
  loader.begin_view();
  loader.request(keys.back(), f.url(keys.back()));
  ASSERT_TRUE(wait_until([&] { return loader.fetching() == 0; }));
  for (std::size_t i = MAX_FETCHES; i + 1 < keys.size(); ++i) EXPECT_EQ(f.server.requests_for(keys[i]), 0u) << i;
  EXPECT_EQ(f.server.requests_for(keys.back()), 1u);
  EXPECT_TRUE(std::holds_alternative<TileReady>(f.settle(loader, keys[MAX_FETCHES])));
  ASSERT_TRUE(wait_until([&] { return loader.in_flight() == 0; }));
}

TEST(TileLoader, FailuresAreLoggedWithoutTheQueryAndRetriedAfterABackOff) {
  Fixture f;
  qelt2::testing::LogCapture log(TILE_LOADER_LOG_TARGET);
  TileLoader loader(f.settings());
  const TileKey missing{9, 5, 4, 0}, junk{1, 1, 4, 0}, big{2, 1, 4, 0};
  f.server.serve_body(missing, 404, "no");
  f.server.serve_body(junk, 200, "not an image");
  f.server.serve_body(big, 200, std::string(11 * 1024 * 1024, 'x'));
  struct Case {
    TileKey key;
    const char* message;
  };
  const Case cases[] = {
      {missing, "Tile fetch failed for TileKey { x: 9, y: 5, z: 4, provider_id: 0 }: HTTP error: status 404"},
      {junk, "Tile fetch failed for TileKey { x: 1, y: 1, z: 4, provider_id: 0 }: Decode error: "},
      {big, "Tile fetch failed for TileKey { x: 2, y: 1, z: 4, provider_id: 0 }: Read error: "},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(std::holds_alternative<TileFailed>(f.settle(loader, c.key)));
    const auto messages = log.messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&](const std::string& m) { return m.starts_with(c.message); }))
        << c.message;
  }
  for (const auto& m : log.messages()) EXPECT_EQ(m.find("key=k"), std::string::npos) << m;

  // Within the back-off a failed tile makes no request; after it, one more.
  EXPECT_TRUE(std::holds_alternative<TileFailed>(loader.request(missing, f.url(missing))));
  EXPECT_EQ(f.server.requests_for(missing), 1u);
  f.server.serve(missing);
  f.clock->advance(std::chrono::seconds(5));
  EXPECT_TRUE(std::holds_alternative<TileReady>(f.settle(loader, missing)));
  EXPECT_EQ(f.server.requests_for(missing), 2u);
}

TEST(TileLoader, TheDiskCacheAnswersWithoutARequestAcrossRestarts) {
  Fixture f;
  qelt2::testing::TempDir dir;
  const TileKey key{0, 1, 1, 0};
  f.server.serve(key);
  {
    auto cache = std::make_shared<TileCache>(dir.path());
    TileLoader loader(f.settings(), cache);
    EXPECT_TRUE(std::holds_alternative<TileReady>(f.settle(loader, key)));
    EXPECT_EQ(cache->entry_count(), 1u);
    // A known tile is answered from memory.
    EXPECT_TRUE(std::holds_alternative<TileReady>(loader.request(key, f.url(key))));
  }
  EXPECT_EQ(f.server.requests_for(key), 1u);
  auto cache = std::make_shared<TileCache>(dir.path());
  TileLoader loader(f.settings(), cache);
  const auto state = f.settle(loader, key);
  ASSERT_TRUE(std::holds_alternative<TileReady>(state));
  EXPECT_EQ(std::get<TileReady>(state).rgba[1], tile_colour(0, 1, 1).g);
  EXPECT_EQ(f.server.requests_for(key), 1u);
}

TEST(TileLoader, TilesComeWhileTheDiskIndexStillLoadsAndTheIndexIsAdoptedAfter) {
  Fixture f;
  qelt2::testing::TempDir dir;
  const TileKey older{1, 0, 2, 0}, old{0, 0, 2, 0}, fresh{2, 0, 2, 0};
  f.server.serve(fresh);
  {
    TileCache seed(dir.path());
    for (const auto& key : {older, old}) {
      const std::string body = png_body(tile_colour(key.x, key.y, key.z));
      seed.put(key, {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()});
    }
  }
  std::promise<void> gate;
  auto cache = std::make_shared<TileCache>(
      dir.path(), TileCacheLimits{}, [opened = gate.get_future().share()](std::function<void()> work) {
        return std::thread([opened, work = std::move(work)] {
          opened.wait();
          work();
        });
      });
  TileLoader loader(f.settings(), cache);
  // Held back: the disk and the network answer all the same.
  EXPECT_TRUE(std::holds_alternative<TileReady>(f.settle(loader, older)));
  EXPECT_TRUE(std::holds_alternative<TileReady>(f.settle(loader, fresh)));
  EXPECT_EQ(f.server.requests_for(older), 0u);
  cache->write_index();  // would lose the order of the tiles not yet read
  EXPECT_EQ(TileCache::read_index(dir.path()), (std::vector<TileKey>{older, old}));
  gate.set_value();
  cache->wait_until_loaded();
  EXPECT_EQ(cache->entry_count(), 3u);
  cache->write_index();
  EXPECT_EQ(TileCache::read_index(dir.path()), (std::vector<TileKey>{old, older, fresh}));
}

TEST(TileLoader, ReadyTilesInMemoryAreBoundedAndClearingAProviderForgetsItsTiles) {
  Fixture f;
  auto settings = f.settings();
  settings.max_ready = 2;
  TileLoader loader(settings);
  const TileKey a{0, 0, 1, 0}, b{1, 0, 1, 0}, c{0, 1, 1, 0};
  for (const auto& key : {a, b, c}) f.server.serve(key);
  for (const auto& key : {a, b, c}) f.settle(loader, key);
  EXPECT_EQ(f.server.tile_requests(), 3u);
  // a was the least recently asked for: it went and is fetched again.
  EXPECT_TRUE(std::holds_alternative<TileLoading>(loader.request(a, f.url(a))));
  f.settle(loader, a);
  EXPECT_EQ(f.server.requests_for(a), 2u);

  loader.clear_provider(0);
  EXPECT_TRUE(std::holds_alternative<TileLoading>(loader.request(c, f.url(c))));
  EXPECT_TRUE(std::holds_alternative<TileReady>(f.settle(loader, c)));
  EXPECT_EQ(f.server.requests_for(c), 2u);
}

TEST(TileLoader, AFetchWhoseThreadDidNotStartIsStartedByALaterRequest) {
  Fixture f;
  qelt2::testing::LogCapture log(TILE_LOADER_LOG_TARGET);
  auto settings = f.settings();
  auto refusing = std::make_shared<std::atomic<bool>>(true);
  settings.start_thread = [refusing](std::function<void()> work) {
    if (*refusing) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    start_detached_thread(std::move(work));
  };
  TileLoader loader(settings);
  const TileKey fresh{1, 2, 3, 0}, failed{2, 2, 3, 0};
  f.server.serve(fresh);
  f.server.serve_body(failed, 404, "no");
  *refusing = false;
  EXPECT_TRUE(std::holds_alternative<TileFailed>(f.settle(loader, failed)));
  f.server.serve(failed);
  f.clock->advance(std::chrono::seconds(5));
  *refusing = true;
  // Both are due: they answer Loading, so the map keeps asking, and nothing is recorded.
  for (const auto& key : {fresh, failed}) {
    EXPECT_TRUE(std::holds_alternative<TileLoading>(loader.request(key, f.url(key))));
    EXPECT_TRUE(std::holds_alternative<TileLoading>(loader.request(key, f.url(key))));
  }
  EXPECT_EQ(loader.in_flight(), 0u);
  const auto messages = log.messages();
  EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                          [](const std::string& m) { return m.starts_with("Tile fetch thread did not start: "); }),
            4);
  *refusing = false;
  for (const auto& key : {fresh, failed}) EXPECT_TRUE(std::holds_alternative<TileReady>(f.settle(loader, key)));
  EXPECT_EQ(f.server.requests_for(fresh), 1u);
  EXPECT_EQ(f.server.requests_for(failed), 2u);
}

// The most held at once since it began, looked at every millisecond: the bytes in use, not what
// the allocator keeps for later nor what other threads' arenas left behind.
class HeldPeak {
 public:
  HeldPeak() : before_(qelt2::testing::held_heap_bytes()), watcher_([this] { watch(); }) {}
  ~HeldPeak() { stop(); }
  HeldPeak(const HeldPeak&) = delete;
  HeldPeak& operator=(const HeldPeak&) = delete;

  // Above what was held when it began.
  std::size_t grown() {
    stop();
    return peak_ > before_ ? peak_ - before_ : 0;
  }

 private:
  void watch() {
    while (!stopped_) {
      peak_ = std::max(peak_.load(), qelt2::testing::held_heap_bytes());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  void stop() {
    stopped_ = true;
    if (watcher_.joinable()) watcher_.join();
  }

  std::size_t before_;
  std::atomic<std::size_t> peak_{0};
  std::atomic<bool> stopped_{false};
  std::thread watcher_;
};

// Maps opened and left while large tiles are on their way, then one that stays: what the
// process holds at its most is a few decodes (some 10 MiB each at 1024²) and the tiles kept,
// about 40 MiB, not decodes of every map's tiles at once (over 130 MiB here).
TEST(TileLoader, DecodedTilesHeldStayBoundedWhenLoadersGoWithLargeTilesOnTheirWay) {
  Fixture f;
  constexpr int kLoaders = 8;
  std::vector<TileKey> keys;
  for (int x = 0; x < kLoaders * static_cast<int>(MAX_FETCHES); ++x) keys.push_back({x, 0, 6, 0});
  auto large = tests::fake_server::Fault::reply(200, png_body({1, 2, 3}, MAX_TILE_SIDE), "image/png");
  large.delay = std::chrono::milliseconds(500);
  for (const auto& key : keys) f.server.server().script("GET", TileServer::path(key), large);
  auto running = std::make_shared<std::atomic<int>>(0);
  auto settings = f.settings();
  settings.start_thread = [running](std::function<void()> work) {
    running->fetch_add(1);
    start_detached_thread([running, work = std::move(work)] {
      work();
      running->fetch_sub(1);
    });
  };
  HeldPeak peak;
  std::vector<std::unique_ptr<TileLoader>> loaders;
  for (int i = 0; i < kLoaders; ++i) {
    if (!loaders.empty()) loaders.pop_back();
    loaders.push_back(std::make_unique<TileLoader>(settings));
    for (std::size_t k = 0; k < MAX_FETCHES; ++k) {
      const TileKey& key = keys[static_cast<std::size_t>(i) * MAX_FETCHES + k];
      loaders.back()->request(key, f.url(key));
    }
  }
  ASSERT_TRUE(wait_until([&] { return running->load() == 0; }, std::chrono::seconds(60)));
  const std::size_t grown_mib = peak.grown() >> 20;
  EXPECT_LT(grown_mib, 96u) << "held at most " << grown_mib << " MiB more";
}

TEST(TileLoader, FetchThreadsHoldTheClockUntilTheyEnd) {
  Fixture f;
  const TileKey key{4, 4, 4, 0};
  f.server.never_answer(key);
  const std::weak_ptr<async_runtime::ManualClock> watched = f.clock;
  {
    TileLoader loader(f.settings());
    f.clock.reset();
    EXPECT_TRUE(std::holds_alternative<TileLoading>(loader.request(key, f.url(key))));
    ASSERT_TRUE(wait_until([&] { return f.server.requests_for(key) == 1; }));
  }
  EXPECT_FALSE(watched.expired());
  f.server.server().stop();  // the fetch fails, and reads the clock for its retry time
  EXPECT_TRUE(wait_until([&] { return watched.expired(); }));
}

}  // namespace
}  // namespace qelt2::widgets::map
