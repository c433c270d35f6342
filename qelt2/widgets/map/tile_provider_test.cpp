/*
 * Checks URL filling, key identity and log texts on literal values, without a server.
 */
#include "qelt2/widgets/map/tile_provider.h"

#include <gtest/gtest.h>

namespace qelt2::widgets::map {
namespace {

TEST(TileProvider, UrlsFillEveryPlaceholderAndAlternateSubdomains) {
  // Three subdomains show the rotation: tile (3, 5) sums to 8, and 8 % 3 = 2 picks "c".
  const TileProvider abc{.url_template = "https://{s}.tiles.test/{z}/{x}/{y}.png", .subdomains = {"a", "b", "c"}};
  // A repeated "{z}" must be filled both times, and subdomains go unused when the template has no
  // "{s}".
  const TileProvider plain{.url_template = "http://h/{z}/{z}/{x}-{y}", .subdomains = {"a"}};
  const TileProvider none{.url_template = "http://{s}h/{z}/{x}/{y}"};
  struct Case {
    const TileProvider& provider;
    std::uint32_t x, y;
    std::uint8_t z;
    const char* url;
  };
  // The sum of x and y is unsigned 32-bit: 4294967295 + 1 wraps to 0, which picks "a".
  const Case cases[] = {
      {abc, 0, 0, 0, "https://a.tiles.test/0/0/0.png"},
      {abc, 3, 5, 4, "https://c.tiles.test/4/3/5.png"},
      {abc, 4294967295u, 1, 19, "https://a.tiles.test/19/4294967295/1.png"},
      {plain, 7, 2, 3, "http://h/3/3/7-2"},
      {none, 1, 1, 1, "http://h/1/1/1"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.provider.tile_url(c.x, c.y, c.z), c.url);
}

TEST(TileProvider, KeysDifferingOnlyInProviderAreDifferent) {
  const gpu::TileKey a{1, 2, 3, 0};
  const gpu::TileKey b{1, 2, 3, 1};
  EXPECT_NE(a, b);
  EXPECT_EQ(debug_text(gpu::TileKey{9, 5, 4, 0}), "TileKey { x: 9, y: 5, z: 4, provider_id: 0 }");
  // Negative x and the largest provider id must print as numbers; an 8-bit value could otherwise
  // come out as a character.
  EXPECT_EQ(debug_text(gpu::TileKey{-1, 2, 3, 255}), "TileKey { x: -1, y: 2, z: 3, provider_id: 255 }");
}

TEST(TileProvider, LoggedUrlsLoseTheirQuery) {
  EXPECT_EQ(url_for_log("https://t.test/1/2/3.png?apikey=secret"), "https://t.test/1/2/3.png");
  EXPECT_EQ(url_for_log("https://t.test/1/2/3.png#x"), "https://t.test/1/2/3.png");
  EXPECT_EQ(url_for_log("https://t.test/a"), "https://t.test/a");
}

}  // namespace
}  // namespace qelt2::widgets::map
