/*
 * Checks the opening and placing of declared windows against a fake host that records calls
 * instead of creating anything. The tests fill a pending list, call `open_secondary_windows` and
 * compare the host's records with the list. Window ids follow creation order, so an id in one
 * record can be matched to its declaration in another.
 */
#include "qelt2/window/secondary_windows.h"

#include <map>

#include <gtest/gtest.h>

#include "qelt2/core/log.h"

namespace qelt2::window {
namespace {

// `gpu` and `main_position` are inputs that a test sets before opening; the three containers are
// the record it reads afterwards.
class FakeHost final : public SecondaryWindowHost {
 public:
  bool gpu = true;
  std::optional<Position> main_position;
  std::vector<WindowConfig> created;
  std::map<WindowId, Position> positions;
  std::vector<std::pair<WindowId, std::string>> finished;

  bool has_gpu() const override { return gpu; }
  WindowId create_os_window(const WindowConfig& config) override {
    created.push_back(config);
    // The size is read after the push, so the first window gets id 101 and the second 102.
    return 100 + created.size();
  }
  std::optional<Position> main_outer_position() override { return main_position; }
  void set_outer_position(WindowId id, Position position) override { positions[id] = position; }
  void finish_opening(WindowId id, WindowDeclaration declaration) override {
    finished.emplace_back(id, declaration.id);
  }
};

WindowDeclaration declaration(std::string id) {
  WindowDeclaration d;
  d.id = std::move(id);
  d.inner_size = {400, 300};
  d.min_inner_size = {200, 100};
  // Differs from the default of true, so a config that ignored the declaration would fail the
  // comparison.
  d.decorations = false;
  return d;
}

TEST(SecondaryWindows, OpenOnceInOrderWithTheirConfigAndPlacement) {
  auto titled = declaration("inspector");
  titled.title = "Inspector";
  auto untitled = declaration("gauges");
  untitled.relative_to_main = true;
  untitled.offset = {20, 30};
  // Carries both kinds of placement: ending at {5, 6} rather than {120, 130} shows that the
  // explicit position wins.
  auto placed = declaration("placed");
  placed.position = Position{5, 6};
  placed.relative_to_main = true;
  placed.offset = {20, 30};

  FakeHost host;
  host.main_position = Position{100, 100};
  std::vector<WindowDeclaration> pending{titled, untitled, placed};
  open_secondary_windows(pending, host);
  EXPECT_TRUE(pending.empty());

  ASSERT_EQ(host.created.size(), 3u);
  EXPECT_EQ(host.created[0].title, "Inspector");
  EXPECT_EQ(host.created[1].title, "gauges");
  EXPECT_EQ(host.created[0], (WindowConfig{"Inspector", {400, 300}, {200, 100}, true, false, false, false, false}));
  // Window 101 declares no placement and must be missing here; 102 lies at 100 + 20 and 100 + 30.
  EXPECT_EQ(host.positions, (std::map<WindowId, Position>{{102, {120, 130}}, {103, {5, 6}}}));
  EXPECT_EQ(host.finished, (std::vector<std::pair<WindowId, std::string>>{
                               {101, "inspector"}, {102, "gauges"}, {103, "placed"}}));
}

TEST(SecondaryWindows, PlacementFallsBackToTheDesktop) {
  auto relative = declaration("relative");
  relative.relative_to_main = true;
  relative.offset = {20, 30};
  EXPECT_EQ(secondary_window_position(relative, std::nullopt), std::nullopt);
  EXPECT_EQ(secondary_window_position(declaration("free"), Position{100, 100}), std::nullopt);
  // INT32_MAX - 5 + 20 does not fit an `int32_t`, so x stops at the maximum, while y is simply -10
  // + 30.
  EXPECT_EQ(secondary_window_position(relative, Position{INT32_MAX - 5, -10}), (Position{INT32_MAX, 20}));
}

TEST(SecondaryWindows, WithoutGpuEachIsLoggedAndDropped) {
  FakeHost host;
  host.gpu = false;
  std::vector<WindowDeclaration> pending{declaration("a"), declaration("b")};
  log::install("qelt2::app::handler::windows=error", false);
  ::testing::internal::CaptureStderr();
  open_secondary_windows(pending, host);
  std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(pending.empty());
  EXPECT_TRUE(host.created.empty());
  EXPECT_TRUE(host.finished.empty());
  size_t first = printed.find("Cannot create secondary window: GPU not initialized");
  ASSERT_NE(first, std::string::npos) << printed;
  // Searching on from `first + 1` finds a second message, one for each of the two declarations.
  EXPECT_NE(printed.find("Cannot create secondary window: GPU not initialized", first + 1), std::string::npos);
}

}  // namespace
}  // namespace qelt2::window
