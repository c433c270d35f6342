/*
 * Drives map tests over real loopback HTTP: a test scripts a reply for a tile key, hands the URL
 * template to the code it runs, then counts the requests the server recorded. Scripts and counts
 * both go by the path built from the key, so the two must be spelled alike.
 */
#pragma once

// Test support: a loopback tile server whose PNG tiles carry their own x, y and z in their
// colour, with scriptable faults per tile.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "qelt2/core/read_file.h"
#include "qelt2/core/testing/temp_dir.h"
#include "qelt2/gpu/rgba_png.h"
#include "qelt2/gpu/tile_key.h"
#include "tests/fake_server/fake_server.h"

namespace qelt2::widgets::map::testing {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// The casts wrap modulo 256: x = 2 gives 100, while x = 6 gives 260, stored as 4. Values repeat
// after 32 steps, so x = 0 and x = 32 share a colour.
inline Rgb tile_colour(std::int32_t x, std::int32_t y, std::uint8_t z) {
  return {static_cast<std::uint8_t>(x * 40 + 20), static_cast<std::uint8_t>(y * 40 + 20),
          static_cast<std::uint8_t>(z * 40 + 20)};
}

// A PNG body of one colour, `side` pixels square.
inline std::string png_body(Rgb colour, std::uint32_t side = 256) {
  gpu::RgbaImage image{side, side, {}};
  for (std::uint32_t i = 0; i < side * side; ++i) image.pixels.insert(image.pixels.end(), {colour.r, colour.g, colour.b, 255});
  // The PNG writer takes a path, so the image goes through a file in a folder of its own.
  qelt2::testing::TempDir dir;
  const auto path = (dir.path() / "tile.png").string();
  gpu::write_png(path, image);
  const auto bytes = read_whole_file(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

class TileServer {
 public:
  TileServer() { server_.start(); }

  // "http://127.0.0.1:<port>/{z}/{x}/{y}.png?key=k": the query stands for an access key.
  std::string url_template() const { return server_.base_url() + "/{z}/{x}/{y}.png?key=k"; }
  // The provider id is not part of the path: keys that differ only in it share one script and one
  // count.
  static std::string path(const gpu::TileKey& key) {
    return "/" + std::to_string(key.z) + "/" + std::to_string(key.x) + "/" + std::to_string(key.y) + ".png";
  }

  void serve(const gpu::TileKey& key, std::chrono::milliseconds delay = {}) {
    auto fault = tests::fake_server::Fault::reply(200, png_body(tile_colour(key.x, key.y, key.z)), "image/png");
    // A slow reply keeps its fetch open long enough to be observed.
    fault.delay = delay;
    server_.script("GET", path(key), fault);
  }
  void serve_body(const gpu::TileKey& key, unsigned status, std::string body) {
    server_.script("GET", path(key), tests::fake_server::Fault::reply(status, std::move(body), "image/png"));
  }
  void never_answer(const gpu::TileKey& key) { server_.script("GET", path(key), tests::fake_server::Fault::no_answer()); }

  std::size_t tile_requests() const {
    std::size_t count = 0;
    for (const auto& request : server_.requests()) count += request.path.ends_with(".png");
    return count;
  }
  std::size_t requests_for(const gpu::TileKey& key) const {
    std::size_t count = 0;
    for (const auto& request : server_.requests()) count += request.path == path(key);
    return count;
  }
  tests::fake_server::FakeServer& server() { return server_; }

 private:
  tests::fake_server::FakeServer server_;
};

}  // namespace qelt2::widgets::map::testing
