// The keyboard half of the breadcrumb and the stepper, through the real tree: which item the
// keys reach and act on, and the ring around it.

#include "qelt2/widgets/navigation/item_row.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/navigation/breadcrumb.h"
#include "qelt2/widgets/navigation/stepper.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::navigation {
namespace {

using containers::Column;
using testing::WidgetHarness;
using widget::A11yRole;
using widget::KeyCode;

// The ring test depends on this separator's width: with the default ">" the second crumb would
// start at 71.5 instead of 78.1.
const std::string kChevron = "\ue5cc";

// Crumbs 0 to 2 lead somewhere; 3 is the current place.
WidgetPtr four_crumbs(Callback<std::size_t> on_click) {
  return share_widget(Breadcrumb({{"A", {}}, {"B", {}}, {"C", {}}, {"D", {}}}).with_on_click(std::move(on_click)));
}

// Steps 0 and 2 are disabled; 1 (current) and 3 take clicks.
WidgetPtr four_steps(Callback<std::size_t> on_click) {
  return share_widget(
      Stepper().step("A").step("B").step("C").step("D").with_current(1).with_disabled_steps({0, 2}).with_on_click(
          std::move(on_click)));
}

// One run of the table: the keys go in after Tab has focused the row, and acted lists the item
// indices the click callback must report, in order.
struct Case {
  std::string_view name;
  std::function<WidgetPtr(Callback<std::size_t>)> build;
  std::vector<KeyCode> keys;
  std::vector<std::size_t> acted;
};

// The starting item is never set by the test: gaining focus picks the first clickable one, crumb 0
// or step 1. Moves skip what can't be clicked, so End then Left on the steps goes from 3 past the
// disabled 2 to 1.
TEST(ItemRow, KeysMoveTheFocusedItemAmongTheClickableOnesAndActOnItAsAClick) {
  const std::vector<Case> cases = {
      {"crumb: the first", four_crumbs, {KeyCode::Enter}, {0}},
      {"crumb: right, space", four_crumbs, {KeyCode::Right, KeyCode::Space}, {1}},
      {"crumb: right stops before the current place",
       four_crumbs,
       {KeyCode::Right, KeyCode::Right, KeyCode::Right, KeyCode::Right, KeyCode::Enter},
       {2}},
      {"crumb: end, then left", four_crumbs, {KeyCode::End, KeyCode::Enter, KeyCode::Left, KeyCode::Enter}, {2, 1}},
      {"crumb: home", four_crumbs, {KeyCode::End, KeyCode::Home, KeyCode::Enter}, {0}},
      {"crumb: left at the start stays", four_crumbs, {KeyCode::Left, KeyCode::Enter}, {0}},
      {"crumb: other keys move nothing", four_crumbs, {KeyCode::Down, KeyCode::A, KeyCode::Enter}, {0}},
      {"step: the first not disabled", four_steps, {KeyCode::Space}, {1}},
      {"step: right skips a disabled one", four_steps, {KeyCode::Right, KeyCode::Enter}, {3}},
      {"step: end, left", four_steps, {KeyCode::End, KeyCode::Left, KeyCode::Enter}, {1}},
      {"step: home past a disabled first", four_steps, {KeyCode::End, KeyCode::Home, KeyCode::Enter}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the harness because the callback refers to it and the mounted widget keeps
    // that callback.
    std::vector<std::size_t> acted;
    WidgetHarness h({.measurer = false});
    h.mount(Column().child(c.build(Callback<std::size_t>([&](std::size_t i) { acted.push_back(i); }))));
    h.frame();
    // An Enter that got through here would also add an entry to acted and fail the comparison
    // below.
    EXPECT_FALSE(h.key(KeyCode::Enter));  // not focused yet
    ASSERT_TRUE(h.tab().has_value());
    // The results of the keys are ignored, since some cases send keys the row leaves alone, such
    // as Down.
    for (const KeyCode key : c.keys) h.key(key);
    EXPECT_EQ(acted, c.acted);
  }
}

// The first breadcrumb has only its current place and the first stepper only a disabled step, so
// neither has a clickable item and both report a plain group. The first Tab must therefore land on
// the third child.
TEST(ItemRow, TabPassesRowsWithNothingToActOnAndTheRingFollowsTheFocusedItem) {
  WidgetHarness h({.sheet = "Breadcrumb:focus { outline-width: 2; }", .measurer = false});
  std::vector<std::size_t> acted;
  h.mount(Column()
              .child(Breadcrumb({Crumb{"Only", {}}}))
              .child(Stepper().step("A").with_disabled_steps({0}))
              .child(Breadcrumb({{"Home", {}}, {"Meters", {}}, {"Flows", {}}}).with_separator_icon(kChevron))
              .child(input::Button("OK")));
  h.frame();
  const NodeId only = h.find(BreadcrumbElement::TYPE_NAME).value();
  // The second argument picks among elements of the same type, counting from 0.
  const NodeId path = h.find(BreadcrumbElement::TYPE_NAME, 1).value();
  EXPECT_EQ(h.tree.element(only)->accessibility()->role, A11yRole::Group);
  EXPECT_EQ(h.tree.element(h.find(StepperElement::TYPE_NAME).value())->accessibility()->role, A11yRole::Group);
  EXPECT_EQ(h.dump().find("outline"), std::string::npos);

  EXPECT_EQ(h.tab(), path);
  const widget::A11yInfo info = h.tree.element(path)->accessibility().value();
  EXPECT_EQ(info.role, A11yRole::List);
  EXPECT_EQ(info.name, "Home, Meters, Flows");
  EXPECT_EQ(info.value, "Home");
  // The item rectangles are relative to the element, so its origin is added to find the ring in
  // the dump.
  const Rect b = h.tree.element(path)->bounds();
  // The ring stands 4 px off the crumb's rectangle (24.1 high).
  const auto ring_at = [&](float x, float width) {
    // Four on each side adds 8 to both dimensions: a crumb 50 wide gets a ring of 58 by 32.1, and
    // the second crumb's ring starts at 78.1 - 4 = 74.1.
    const std::string ring = fmt::format("outline {},{} {}x32.1", b.x + x - 4, b.y - 4, width + 8);
    return h.dump().find(ring) != std::string::npos;
  };
  h.frame();
  EXPECT_TRUE(ring_at(0, 50));
  EXPECT_TRUE(h.key(KeyCode::Right));
  h.frame();
  EXPECT_TRUE(ring_at(78.1f, 69));
  // The ring has moved rather than been added to: the first crumb no longer has one.
  EXPECT_FALSE(ring_at(0, 50));
  EXPECT_EQ(h.tree.element(path)->accessibility()->value, "Meters");

  // The sheet gives an outline to a focused Breadcrumb only, so with the button focused the dump
  // must hold none.
  h.tab();  // on to the button
  h.frame();
  EXPECT_EQ(h.dump().find("outline"), std::string::npos);
  EXPECT_FALSE(h.tree.element(path)->accessibility()->focused);
}

}  // namespace
}  // namespace qelt2::widgets::navigation
