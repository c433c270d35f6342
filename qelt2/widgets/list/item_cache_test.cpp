/*
 * Checks which indices the cache asks a provider for, which items it keeps and which window it
 * records, using a provider that logs its fetches.
 */
#include "qelt2/widgets/list/item_cache.h"

#include <gtest/gtest.h>

#include <vector>

namespace qelt2::widgets::list {
namespace {

struct CountingProvider {
  std::vector<std::uint64_t> fetched;
  ProvidedItems items(std::uint64_t count) {
    // The function captures this, so the CountingProvider must outlive the items it hands out.
    return {count, make_provider([this](std::uint64_t i) {
              fetched.push_back(i);
              return ListItem{.title = std::to_string(i)};
            })};
  }
};

std::vector<std::uint64_t> range(std::uint64_t from, std::uint64_t to) {
  std::vector<std::uint64_t> out;
  for (std::uint64_t i = from; i < to; ++i) out.push_back(i);
  return out;
}

TEST(ItemCache, FetchesTheVisibleBandWithItsMarginAndKeepsTwiceTheMargin) {
  CountingProvider provider;
  const ProvidedItems items = provider.items(1000);
  ItemCache cache;
  cache.refresh(items, visible_band(0, 360, 36, 1000), 5);
  EXPECT_EQ(provider.fetched, range(0, 16));
  EXPECT_EQ(cache.window(), (ItemBand{0, 21}));

  // Scrolling within the recorded window fetches nothing.
  provider.fetched.clear();
  // Items 2..13 are now visible and 0..18 needed, which the window 0..21 covers.
  cache.refresh(items, visible_band(72, 360, 36, 1000), 5);
  EXPECT_TRUE(provider.fetched.empty());

  // Items 100..111 are visible; one margin of 5 gives the fetched 95..116, and two give the window
  // 90..121.
  cache.refresh(items, visible_band(3600, 360, 36, 1000), 5);
  EXPECT_EQ(provider.fetched, range(95, 116));
  EXPECT_EQ(cache.window(), (ItemBand{90, 121}));
  // The items of the first band all lie below 90 and are gone, which leaves 116 - 95 = 21.
  EXPECT_EQ(cache.size(), 21u);
  EXPECT_EQ(cache.find(95)->title, "95");
  EXPECT_EQ(cache.find(3), nullptr);
}

TEST(ItemCache, NeverFetchesAtOrBeyondTheCount) {
  CountingProvider provider;
  ItemCache cache;
  cache.refresh(provider.items(3), visible_band(0, 360, 36, 3), 5);
  EXPECT_EQ(provider.fetched, range(0, 3));
  EXPECT_EQ(visible_band(0, 360, 0, 3), ItemBand{});
}

}  // namespace
}  // namespace qelt2::widgets::list
