/*
 * Tests the trail at three depths: the list that crumbs() builds from a page name and the
 * context's signals, the navigation on_crumb does with an entry of such a list, and the mounted
 * row driven by keys. The first three tests need no widget tree; they set signals on a context of
 * their own and compare the returned entries or the signals read back. The last one mounts the row
 * in a reactive wrapper, so a selection changed by a key press reaches the row through a rebuild,
 * and frames have to be run between the key and the checks.
 */
#include "orvel_nuv/components/breadcrumb/breadcrumb_bar.h"

#include <gtest/gtest.h>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/context/navigation.h"
#include "orvel_nuv/context/testing/app_ctx_fixture.h"
#include "orvel_nuv/models/testing/device_fixture.h"
#include "qelt2/widgets/containers/reactive.h"

namespace orvel_nuv::components::breadcrumb {
namespace {

using context::HistoryEntry;
using i18n::Language;

std::vector<std::string> labels_of(const std::vector<HistoryEntry>& entries) {
  std::vector<std::string> labels;
  for (const HistoryEntry& entry : entries) labels.push_back(entry.label);
  return labels;
}

TEST(Breadcrumb, EachPageCrumbRestoresItsPlaceInTheRail) {
  const context::AppCtx ctx = context::testing::test_app_ctx();
  struct Case {
    std::string page;
    bool admin;
    std::size_t tab;
  };
  // The administration entry takes place 5 in the rail, so settings moves from 5 to 6 when it is
  // shown, while schedules at 4 stays put. An unknown page still gets a crumb, only without a
  // place.
  const Case cases[] = {{"facilities", false, 1}, {"schedules", true, 4}, {"settings", false, 5},
                        {"settings", true, 6},    {"admin", true, 5},     {"unknown", false, context::NOT_IN_SIDEBAR}};
  for (const Case& c : cases) {
    const auto shown = crumbs(ctx, Language::Ru, c.page, c.admin);
    // Stops the test on a wrong size, because the next line reads shown[1].
    ASSERT_EQ(shown.size(), 2u) << c.page;
    EXPECT_EQ(shown[1].tab, c.tab) << c.page << " admin " << c.admin;
  }
}

TEST(Breadcrumb, CrumbsAreTheDashboardThePageAndAKnownSelectedDevice) {
  context::AppCtx ctx = context::testing::test_app_ctx();
  auto device = models::testing::client_device("Узел 1", "", R"({"device_number": "17"})");
  device.id = models::testing::device_id(1);
  ctx.devices.set(std::make_shared<const std::vector<models::Device>>(std::vector{device}));
  const std::string dashboard = context::page_title("dashboard", Language::Ru);

  // On the dashboard a page crumb would repeat the root, so a single crumb is expected.
  EXPECT_EQ(crumbs(ctx, Language::Ru, "dashboard", false).size(), 1u);
  const auto settings = crumbs(ctx, Language::Ru, "settings", false);
  ASSERT_EQ(settings.size(), 2u);
  EXPECT_EQ(settings[0], (HistoryEntry{"dashboard", dashboard, "\uE88A", 0, std::nullopt}));
  EXPECT_EQ(settings[1], (HistoryEntry{"settings", context::page_title("settings", Language::Ru), "\uE8B8", 5, std::nullopt}));

  // The loaded list holds only device 1, so selecting device 2 leaves the trail at two crumbs.
  ctx.selected_device.set(models::testing::device_id(2));
  EXPECT_EQ(crumbs(ctx, Language::Ru, "devices", false).size(), 2u) << "a device not loaded yet has no crumb";
  ctx.selected_device.set(device.id);
  const auto on_device = crumbs(ctx, Language::Ru, "devices", false);
  ASSERT_EQ(on_device.size(), 3u);
  EXPECT_EQ(on_device[2], (HistoryEntry{"devices", "Узел 1 #17", "\uE1B1", 2, device.id}));
  // Device 1 is still selected here; the trail leaves it out because the page is not the devices
  // page.
  EXPECT_EQ(crumbs(ctx, Language::Ru, "readings", false).size(), 2u);
}

TEST(Breadcrumb, ACrumbShowsItsPlaceAndLeavesTheHistory) {
  context::AppCtx ctx = context::testing::test_app_ctx();
  const std::vector<HistoryEntry> shown = {
      {"dashboard", "D", "", 0, std::nullopt},
      {"devices", "P", "", 2, std::nullopt},
      {"devices", "U", "", 2, models::testing::device_id(3)},
  };
  // One entry is put in beforehand, so that a history left alone can be told from one that was
  // emptied or added to.
  context::push_history(ctx, {"admin", "A", "", 0, std::nullopt});
  const auto history = ctx.history.get_untracked();

  on_crumb(ctx, shown, 2);
  EXPECT_EQ(ctx.selected_device.get_untracked(), models::testing::device_id(3));
  EXPECT_EQ(ctx.current_tab.get_untracked(), 2u);
  // Same page and tab as the crumb before; what differs is the empty device, which has to clear
  // the selection.
  on_crumb(ctx, shown, 1);
  EXPECT_EQ(ctx.current_page.get_untracked(), "devices");
  EXPECT_EQ(ctx.selected_device.get_untracked(), std::nullopt);
  // Index 3 equals the size, the first one past the end, so the page stays as it was.
  on_crumb(ctx, shown, 3);
  EXPECT_EQ(ctx.current_page.get_untracked(), "devices");
  on_crumb(ctx, shown, 0);
  EXPECT_EQ(ctx.current_page.get_untracked(), "dashboard");
  EXPECT_EQ(ctx.history.get_untracked(), history);
  EXPECT_EQ(labels_of(history), (std::vector<std::string>{"A"}));
}

// A crumb taken by the keyboard changes the page; the trail keeps the focus and its ring, so the
// next key goes on from it.
TEST(Breadcrumb, ACrumbTakenByTheKeyboardKeepsTheFocusOnTheTrailAcrossThePageChange) {
  testing::FrameHarness f;
  auto device = models::testing::client_device("Узел 1", "", R"({"device_number": "17"})");
  device.id = models::testing::device_id(1);
  f.app.devices.set(std::make_shared<const std::vector<models::Device>>(std::vector{device}));
  context::open_device(f.app, device.id);
  context::set_page(f.app, "devices", 2);
  f.h.mount(qelt2::widgets::containers::Reactive::of([app = f.app] { return breadcrumb_bar(app, false, {}); }));
  f.h.frame();
  // The focus ring is recognised by its outline in the dumped frame, so the answer is about what
  // was drawn last, not about the focus itself.
  const auto ringed = [&] { return f.h.dump().find("outline ") != std::string::npos; };
  ASSERT_FALSE(ringed());
  ASSERT_EQ(f.h.tab(), f.h.find("Breadcrumb"));
  // Focus has already moved with the Tab key; the ring is looked for only after another frame has
  // drawn it.
  f.h.frame();
  ASSERT_TRUE(ringed());

  // The devices crumb: the page without its selected device, whose trail still has a crumb to act on.
  f.h.key(qelt2::widget::KeyCode::Right);
  f.h.key(qelt2::widget::KeyCode::Enter);
  f.h.frame();
  ASSERT_EQ(f.app.selected_device.get_untracked(), std::nullopt);
  EXPECT_TRUE(ringed());
  // The trail is looked up again instead of being kept from before the key, so the focus is
  // compared with the node that is in the tree after the rebuild.
  EXPECT_EQ(f.h.tree.input().focused, f.h.find("Breadcrumb"));
}

}  // namespace
}  // namespace orvel_nuv::components::breadcrumb
