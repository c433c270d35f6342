#include "qelt2/window/snapping.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace qelt2::window {
namespace {

// Windows that move when asked, as a desktop that honours every request does.
class FakeWindows final : public SnapWindows {
 public:
  explicit FakeWindows(std::vector<WindowRect> rects) : rects_(std::move(rects)) {}
  std::vector<WindowRect> window_rects() override { return rects_; }
  void set_window_position(WindowId id, Position position) override {
    moves.emplace_back(id, position);
    place(id, position);
  }
  // The user drags `id` there: the window moves, then the library reports it.
  void drag(WindowSnapping& snapping, WindowId id, Position position) {
    place(id, position);
    snapping.window_moved(id, position, *this);
  }
  Position at(WindowId id) const {
    auto& r = rect(id);
    return Position{r.x, r.y};
  }
  std::vector<std::pair<WindowId, Position>> moves;

 private:
  void place(WindowId id, Position position) {
    auto& r = rect(id);
    r.x = position.x;
    r.y = position.y;
  }
  WindowRect& rect(WindowId id) const {
    return *std::find_if(rects_.begin(), rects_.end(), [&](const WindowRect& r) { return r.id == id; });
  }
  mutable std::vector<WindowRect> rects_;
};

constexpr WindowId kMain = 1;
constexpr WindowId kSide = 2;

TEST(WindowSnapping, WithoutDistanceMovesAreIgnored) {
  WindowSnapping snapping(std::nullopt);
  FakeWindows windows({{kMain, 700, 100, 300, 200}, {kSide, 395, 100, 300, 200}});
  windows.drag(snapping, kSide, {395, 100});
  EXPECT_TRUE(windows.moves.empty());
  EXPECT_TRUE(snapping.groups().empty());
  EXPECT_FALSE(snapping.recorded_position(kSide));
}

TEST(WindowSnapping, SnapsRightEdgeAgainstLeftEdgeAndMovesTheGroupTogether) {
  WindowSnapping snapping(10.0f);
  FakeWindows windows({{kMain, 700, 100, 300, 200}, {kSide, 300, 100, 300, 200}});
  windows.drag(snapping, kSide, {395, 100});
  EXPECT_EQ(windows.at(kSide), (Position{400, 100}));
  ASSERT_EQ(snapping.groups().size(), 1u);
  EXPECT_EQ(snapping.groups()[0], (WindowSnapping::Group{kMain, kSide}));

  windows.moves.clear();
  windows.drag(snapping, kMain, {750, 100});
  ASSERT_FALSE(windows.moves.empty());
  EXPECT_EQ(windows.moves[0], std::pair(kSide, Position{450, 100}));
  // The follower's own moved event finds its recorded position and moves nobody.
  windows.moves.clear();
  snapping.window_moved(kSide, windows.at(kSide), windows);
  EXPECT_TRUE(windows.moves.empty());
}

TEST(WindowSnapping, DistanceAndTopAlignmentThresholds) {
  struct Case {
    Position dragged_to;
    Position ends_at;
  } cases[] = {
      {{390, 100}, {390, 100}},  // right edge exactly 10 away: no snap
      {{391, 100}, {400, 100}},  // 9 away: snaps
      {{409, 100}, {400, 100}},  // overlapping by 9: snaps back
      {{395, 106}, {400, 100}},  // tops 6 apart are aligned
      {{395, 112}, {400, 112}},  // 12 apart: side by side, tops left alone
      {{395, 400}, {395, 400}},  // no vertical overlap: no side snap
      {{1005, 100}, {1000, 100}},  // left edge against the right edge
      {{700, 305}, {700, 300}},  // top against the bottom, left edges aligned
  };
  for (const auto& c : cases) {
    WindowSnapping snapping(10.0f);
    FakeWindows windows({{kMain, 700, 100, 300, 200}, {kSide, 0, 0, 300, 200}});
    windows.drag(snapping, kSide, c.dragged_to);
    EXPECT_EQ(windows.at(kSide), c.ends_at) << c.dragged_to.x << "," << c.dragged_to.y;
    EXPECT_EQ(snapping.groups().size(), c.ends_at == c.dragged_to ? 0u : 1u) << c.dragged_to.x;
  }
}

TEST(WindowSnapping, DetachComparesTopLeftCornersAgainstNineTimesTheDistance) {
  for (uint32_t width : {85u, 95u}) {
    WindowSnapping snapping(10.0f);
    FakeWindows windows({{kMain, 100, 0, 50, 50}, {kSide, 0, 0, width, 50}});
    int32_t beside = 100 - static_cast<int32_t>(width);
    windows.drag(snapping, kSide, {beside - 2, 0});
    ASSERT_EQ(windows.at(kSide), (Position{beside, 0}));
    ASSERT_EQ(snapping.groups().size(), 1u);

    // Dragged well down: the partner follows, nothing snaps, corners stay `width` apart.
    windows.drag(snapping, kSide, {beside, 300});
    EXPECT_EQ(windows.at(kMain), (Position{100, 300}));
    EXPECT_EQ(snapping.groups().size(), width == 85 ? 1u : 0u) << width;
  }
}

TEST(WindowSnapping, SnappingMembersOfTwoGroupsMergesThem) {
  WindowSnapping snapping(10.0f);
  FakeWindows windows({{1, 0, 0, 50, 50}, {2, 500, 0, 50, 50}, {3, 0, 200, 50, 50}, {4, 500, 200, 50, 50}});
  windows.drag(snapping, 2, {52, 0});
  windows.drag(snapping, 4, {52, 200});
  ASSERT_EQ(snapping.groups().size(), 2u);

  windows.drag(snapping, 2, {50, 148});
  EXPECT_EQ(windows.at(2), (Position{50, 150}));
  ASSERT_EQ(snapping.groups().size(), 1u);
  EXPECT_EQ(snapping.groups()[0], (WindowSnapping::Group{1, 2, 3, 4}));
}

TEST(WindowSnapping, WindowWithoutReadablePositionTakesNoPart) {
  WindowSnapping snapping(10.0f);
  FakeWindows windows({{kMain, 700, 100, 300, 200}});
  snapping.window_moved(kSide, {395, 100}, windows);
  EXPECT_TRUE(windows.moves.empty());
  EXPECT_TRUE(snapping.groups().empty());
}

}  // namespace
}  // namespace qelt2::window
