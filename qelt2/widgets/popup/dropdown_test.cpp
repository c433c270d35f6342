/*
 * Drives the dropdown through a widget tree with synthetic presses, keys, wheel turns and focus
 * changes, then checks its state, its overlay region and the dumped drawing. Most expected
 * coordinates follow from one layout: a field 200 by 40 at the origin, a gap of 4, then rows 36
 * high starting at y 44. Width tests use real text measurement or a bare element, and the last
 * test compares rendered pixels.
 */
#include "qelt2/widgets/popup/dropdown.h"

#include <gtest/gtest.h>

#include <iostream>

#include "qelt2/signal/signal.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/testing/render_png.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::popup {
namespace {

using containers::Column;
using testing::WidgetHarness;
using widget::InputEvent;
using widget::KeyCode;

// Item i has the value "v" plus i and the label "Item " plus i, so a test can tell whether it got
// the value or the label. The items have no icon and are enabled.
std::vector<DropdownItem> items(int count) {
  std::vector<DropdownItem> out;
  for (int i = 0; i < count; ++i) out.push_back({"v" + std::to_string(i), "Item " + std::to_string(i), {}, false});
  return out;
}

// The callback captures this, so the object has to stay in place for as long as a dropdown holds
// the callback.
struct Choices {
  std::vector<std::string> log;
  Callback<std::string> on_change{[this](std::string value) { log.push_back(std::move(value)); }};
};

// A dropdown 200 px wide at the top of a column, over a wider button that counts its clicks.
struct Fixture {
  // The button fills x 0 to 300 and y 40 to 240, so an open list covers part of it and leaves a
  // strip on the right for presses outside the list. The id can be looked up only once the tree is
  // mounted.
  explicit Fixture(Dropdown dropdown, widget::tree::layout::Size viewport = {400, 300})
      : h({.sheet = "Button { width: 300px; height: 200px; }", .viewport = viewport, .measurer = false}) {
    h.mount(Column().child(std::move(dropdown).with_width({200, zss::LengthUnit::Px}))
                .child(input::Button("Below").with_on_click(Callback<>([this] { ++clicks; }))));
    h.frame();
    id = h.find("Dropdown").value();
  }
  DropdownElement& dropdown() { return h.element<DropdownElement>(id); }
  // Delivers the key straight to the dropdown, whether or not it has the focus, so tests that need
  // focus send FocusGained first.
  bool key(KeyCode code) { return h.tree.deliver_event(id, {InputEvent::KeyDown{code}}); }

  WidgetHarness h;
  NodeId id = 0;
  int clicks = 0;
};

// The widths the dropdowns take, measured with the pinned fonts, one above the other in a
// column wider than any of them.
std::vector<float> field_widths(std::vector<Dropdown> dropdowns, std::string_view sheet = "") {
  WidgetHarness h({.sheet = sheet, .viewport = {1000, 600}});
  Column column;
  for (Dropdown& dropdown : dropdowns) column.child(std::move(dropdown));
  h.mount(std::move(column));
  h.frame();
  std::vector<float> widths;
  // The loop above moved the dropdowns' contents away, but the vector still has its size, which is
  // all that is read here.
  for (std::size_t i = 0; i < dropdowns.size(); ++i) widths.push_back(h.element<DropdownElement>("Dropdown", i).bounds().width);
  return widths;
}

float text_width(std::string_view text, float size) {
  WidgetHarness h;
  return h.tree.services().text_measurer->measure(text, text.size(), size);
}

TEST(Dropdown, TheFieldFollowsItsWidestLabelAtItsFontSize) {
  const std::string placeholder = Dropdown({}).placeholder;
  const std::string wide = "A much longer label than the placeholder";
  const auto item = [](std::string label) { return DropdownItem{label, label, {}, false}; };
  for (const float size : {14.0f, 20.0f}) {
    SCOPED_TRACE(size);
    // In order: the placeholder alone, a narrower label, the wide label last, the wide label
    // first, and the wide label with an icon. The icon adds 22 pixels at font size 14 and 28 at
    // 20.
    const std::vector<float> w = field_widths(
        {Dropdown({}), Dropdown({item("a")}), Dropdown({item("a"), item(wide)}), Dropdown({item(wide), item("a")}),
         Dropdown({item(wide)}).with_icon("x")},
        size == 14 ? "" : "Dropdown { font-size: 20px; }");
    // Labels narrower than the placeholder leave the width to it; the widest label wins
    // wherever it stands, by exactly the difference of the two texts.
    EXPECT_EQ(w[1], w[0]);
    EXPECT_NEAR(w[2] - w[0], text_width(wide, size) - text_width(placeholder, size), 0.01f);
    EXPECT_EQ(w[3], w[2]);
    // An icon widens the field by more than its glyph's size.
    EXPECT_GT(w[4] - w[3], size);
  }
}

TEST(Dropdown, WithoutAMeasurerTheEstimateIgnoresTheLabelsAndStaysWithinWhatIsAvailable) {
  const widget::tree::layout::Constraints wide{1000, 500, 0, 1000, 0, 500};
  // The element is never attached to a tree, so it has no measurer and no styled width, and
  // measure falls back to the estimate of 112 + 44 = 156.
  const auto width = [&](Dropdown dropdown) { return DropdownElement(dropdown).measure(wide).width; };
  const float estimate = width(Dropdown(items(3)));
  EXPECT_EQ(width(Dropdown({{"a", "A much longer label than the placeholder", {}, false}})), estimate);
  EXPECT_EQ(width(Dropdown({})), estimate);
  EXPECT_GT(width(Dropdown(items(3)).with_icon("x")), estimate);
  DropdownElement narrow{Dropdown(items(3))};
  // The estimate of 156 is cut to the 100 pixels on offer.
  EXPECT_EQ(narrow.measure({100, 500, 0, 100, 0, 500}).width, 100);
}

TEST(Dropdown, SelectedKeepsTheLastValueAndTheFieldShowsItsLabel) {
  Fixture f(Dropdown(items(3)).with_selected("v0").with_selected(std::string("v2")));
  EXPECT_NE(f.h.dump().find("text \"Item 2\""), std::string::npos) << f.h.dump();
  EXPECT_EQ(f.dropdown().accessibility()->value, "Item 2");

  // A value that matches no item behaves like no selection: the placeholder is drawn and no value
  // is reported.
  Fixture unmatched(Dropdown(items(3)).with_selected("nothing"));
  EXPECT_NE(unmatched.h.dump().find("text \"Select...\""), std::string::npos);
  EXPECT_EQ(unmatched.dropdown().accessibility()->value, std::nullopt);
}

TEST(Dropdown, AStyledRadiusInPercentIsOfTheSmallerSide) {
  WidgetHarness h({.sheet = "Dropdown { border-radius: 50%; width: 200px; }", .measurer = false});
  h.mount(Column().child(Dropdown(items(1))));
  h.frame();
  // Half of the smaller side, 40, gives 20; half of the width would give 100.
  EXPECT_NE(h.dump().find("rect 0,0 200x40 #ffffffff r=20"), std::string::npos) << h.dump();
}

TEST(Dropdown, KeysOpenMoveTheHighlightAndChoose) {
  // Each step holds the key sent and the state expected after it, so the order of the rows
  // matters. Escape leaves the highlight at 3, and the Down after it opens the list afresh at 0.
  struct Step {
    KeyCode key;
    bool handled;
    bool open;
    std::optional<std::size_t> highlighted;
  };
  // Closed and focused: Up opens on the last item; the highlight stops at both ends.
  const Step steps[] = {
      {KeyCode::Up, true, true, 4},     {KeyCode::Down, true, true, 4},  {KeyCode::Up, true, true, 3},
      {KeyCode::Escape, true, false, 3}, {KeyCode::Down, true, true, 0}, {KeyCode::Up, true, true, 0},
      {KeyCode::Tab, false, true, 0},
  };
  Choices c;
  Fixture f(Dropdown(items(5)).with_on_change(c.on_change));
  EXPECT_FALSE(f.key(KeyCode::Down));  // not focused
  f.h.tree.deliver_event(f.id, {InputEvent::FocusGained{}});
  for (const Step& s : steps) {
    EXPECT_EQ(f.key(s.key), s.handled);
    EXPECT_EQ(f.dropdown().is_open(), s.open);
    EXPECT_EQ(f.dropdown().highlighted(), s.highlighted);
  }
  // The steps end with the list open on row 0, so this moves to row 1 and Enter reports "v1".
  f.key(KeyCode::Down);
  EXPECT_TRUE(f.key(KeyCode::Enter));
  EXPECT_FALSE(f.dropdown().is_open());
  EXPECT_EQ(c.log, (std::vector<std::string>{"v1"}));
  // The choice is only reported: the page did not pass it back.
  EXPECT_EQ(f.dropdown().accessibility()->value, std::nullopt);
}

TEST(Dropdown, AnUpdateKeepsTheOpenListAndAStaleHighlightChoosesNothing) {
  Choices c;
  Fixture f(Dropdown(items(5)).with_on_change(c.on_change));
  f.h.tree.deliver_event(f.id, {InputEvent::FocusGained{}});
  f.key(KeyCode::Up);
  ASSERT_EQ(f.dropdown().highlighted(), 4u);
  // The update has to repeat the callback and the width, because it replaces all the settings. The
  // highlight stays at 4 although only rows 0 and 1 remain.
  f.h.tree.reconcile(f.id, Dropdown(items(2)).with_on_change(c.on_change).with_width({200, zss::LengthUnit::Px}));
  f.h.frame();
  EXPECT_TRUE(f.dropdown().is_open());
  // Two rows of 36 pixels; the frame before this lets measure derive the pop-up from the new
  // items.
  EXPECT_EQ(f.dropdown().popup_rect().height, 72);
  EXPECT_FALSE(f.key(KeyCode::Enter));
  EXPECT_TRUE(c.log.empty());
  EXPECT_EQ(f.h.dump().find("Item 4"), std::string::npos);
}

TEST(Dropdown, WithoutItemsDownOpensEmptyAndEnterDoesNothing) {
  Fixture f(Dropdown({}));
  f.h.tree.deliver_event(f.id, {InputEvent::FocusGained{}});
  EXPECT_TRUE(f.key(KeyCode::Down));
  EXPECT_TRUE(f.dropdown().is_open());
  EXPECT_EQ(f.dropdown().highlighted(), std::nullopt);
  // The list counts as open although it has no height, and with no highlighted row Enter has
  // nothing to choose.
  EXPECT_EQ(f.dropdown().popup_rect().height, 0);
  EXPECT_FALSE(f.key(KeyCode::Enter));
}

TEST(Dropdown, EnterOnAHighlightedDisabledRowChoosesNothingAndKeepsTheListOpen) {
  Choices c;
  std::vector<DropdownItem> list = items(3);
  list[1].disabled = true;
  Fixture f(Dropdown(list).with_on_change(c.on_change).with_selected("v0"));
  f.h.tree.deliver_event(f.id, {InputEvent::FocusGained{}});
  // The first Down opens the list on row 0 and the second moves to the disabled row 1, which the
  // keys do not skip.
  f.key(KeyCode::Down);
  f.key(KeyCode::Down);
  ASSERT_EQ(f.dropdown().highlighted(), 1u);
  EXPECT_FALSE(f.key(KeyCode::Enter));
  EXPECT_TRUE(f.dropdown().is_open());
  EXPECT_EQ(f.h.tree.overlays().size(), 1u);
  EXPECT_TRUE(c.log.empty());
  EXPECT_EQ(f.dropdown().accessibility()->value, "Item 0");
  // The enabled row below it still chooses.
  f.key(KeyCode::Down);
  EXPECT_TRUE(f.key(KeyCode::Enter));
  EXPECT_EQ(c.log, (std::vector<std::string>{"v2"}));
}

// Unlike Enter, which leaves the list open on a disabled row, a press there closes it. The rows
// start at y 44, 80 and 116, so the presses at 90, 126 and 54 land on rows 1, 2 and 0.
TEST(Dropdown, APressOnARowChoosesAndADisabledRowOnlyCloses) {
  Choices c;
  std::vector<DropdownItem> list = items(3);
  list[1].disabled = true;
  Fixture f(Dropdown(list).with_on_change(c.on_change).with_selected("v2"));
  EXPECT_TRUE(f.h.press(50, 20));
  ASSERT_TRUE(f.dropdown().is_open());
  ASSERT_EQ(f.h.tree.overlays().size(), 1u);
  // One region covers the field, the gap of 4 and three rows of 36: 152 pixels in all.
  EXPECT_EQ(f.h.tree.overlays()[0].rect, (Rect{0, 0, 200, 40 + 4 + 108}));
  EXPECT_TRUE(f.h.press(50, 44 + 36 + 10));  // the disabled row
  EXPECT_FALSE(f.dropdown().is_open());
  EXPECT_TRUE(f.h.tree.overlays().empty());
  EXPECT_TRUE(c.log.empty());

  f.h.press(50, 20);
  EXPECT_TRUE(f.h.press(50, 44 + 72 + 10));  // the chosen row again still reports
  f.h.press(50, 20);
  f.h.press(50, 44 + 10);
  EXPECT_EQ(c.log, (std::vector<std::string>{"v2", "v0"}));
  // "v0" was reported last, but nothing passes it back, so the selection stays at "v2".
  EXPECT_EQ(*f.dropdown().accessibility()->value, "Item 2");
}

TEST(Dropdown, AChoiceShowsOnlyOnceThePagePassesItBack) {
  for (const bool page_writes_back : {false, true}) {
    SCOPED_TRACE(page_writes_back ? "the page writes back" : "the page ignores it");
    signal::Signal<std::string> value{"v0"};
    WidgetHarness h({.viewport = {400, 300}, .measurer = false});
    // The builder reads the signal, so writing to it makes the next frame build the dropdown again
    // with the new selection. The signal is declared before the harness and therefore outlives the
    // callbacks that refer to it.
    h.mount(Column().child(containers::Reactive::of([&] {
      return Dropdown(items(3))
          .with_width({200, zss::LengthUnit::Px})
          .with_selected(value.get())
          .with_on_change(Callback<std::string>([&](std::string v) {
            if (page_writes_back) value.set(std::move(v));
          }));
    })));
    h.frame();
    h.press(50, 20);
    h.press(50, 44 + 72 + 10);
    h.frame();
    EXPECT_EQ(*h.element<DropdownElement>("Dropdown").accessibility()->value, page_writes_back ? "Item 2" : "Item 0");
    EXPECT_NE(h.dump().find(page_writes_back ? "\"Item 2\"" : "\"Item 0\""), std::string::npos) << h.dump();
  }
}

TEST(Dropdown, APressOutsideClosesAndStillReachesTheWidgetBelow) {
  Fixture f(Dropdown(items(2)));
  f.h.press(50, 20);
  ASSERT_TRUE(f.dropdown().is_open());
  // Beside the pop-up, on the button.
  f.h.press(250, 100);
  // The dropdown acts on the press alone; the release is sent to complete the button's click.
  f.h.release(250, 100);
  EXPECT_FALSE(f.dropdown().is_open());
  EXPECT_TRUE(f.h.tree.overlays().empty());
  EXPECT_EQ(f.clicks, 1);
}

TEST(Dropdown, LosingFocusClosesAndReleasesTheRegion) {
  Fixture f(Dropdown(items(2)));
  f.h.press(50, 20);
  ASSERT_EQ(f.h.tree.overlays().size(), 1u);
  // The field itself took the focus with the press, and losing it has to undo both halves of
  // opening: the flag and the overlay region.
  EXPECT_TRUE(f.h.tree.deliver_event(f.id, {InputEvent::FocusLost{}}));
  EXPECT_FALSE(f.dropdown().is_open());
  EXPECT_TRUE(f.h.tree.overlays().empty());
}

TEST(Dropdown, OpensAboveNearTheBottomAndTheWheelScrollsTheRows) {
  WidgetHarness h({.viewport = {400, 600}, .measurer = false});
  // The empty column pushes the field down to y 500. Below it the list would run from 544 to 744,
  // past the viewport's 600, so it opens above at 500 - 4 - 200 = 296.
  h.mount(Column().child(Column().with_height(containers::LengthSpec::px(500)))
              .child(Dropdown(items(10)).with_width({200, zss::LengthUnit::Px})));
  h.frame();
  h.press(50, 520);
  auto& d = h.element<DropdownElement>("Dropdown");
  ASSERT_TRUE(d.is_open());
  EXPECT_TRUE(d.opens_above());
  h.frame();
  EXPECT_EQ(d.popup_rect(), (Rect{0, 296, 200, 200}));
  EXPECT_TRUE(h.send({InputEvent::MouseWheel{-500, 0, {50, 400}}}));
  // Ten rows make 360 pixels, of which 200 show, so a turn of 500 stops at 160.
  EXPECT_EQ(d.scroll_offset_px(), 160);
  EXPECT_FALSE(h.send({InputEvent::MouseWheel{-10, 0, {50, 400}}}));  // already at the end
  // The row under the pointer is the scrolled one.
  h.move_to(50, 296 + 5);
  // The pointer is 5 pixels below the top: (5 + 160) / 36 is 4.58, so row 4.
  EXPECT_EQ(d.highlighted(), 4u);
  h.frame();
  EXPECT_NE(h.dump().find("text \"Item 9\""), std::string::npos);
  // Row 3 would end at 296 + 144 - 160 = 280, above the pop-up's top edge.
  EXPECT_EQ(h.dump().find("text \"Item 3\""), std::string::npos);
}

TEST(Dropdown, TheOpenPopupPaintsAboveALaterSibling) {
  WidgetHarness h({.sheet = "Button { background-color: #dc2626; width: 300px; height: 200px; }",
                   .viewport = {320, 260}});
  h.mount(Column().child(Dropdown(items(3)).with_selected("v1").with_width({200, zss::LengthUnit::Px}))
              .child(input::Button("Below")));
  h.frame();
  h.press(50, 20);
  // Highlights row 2, while row 1 is the chosen one, so one image shows a plain, a chosen and a
  // hovered row.
  h.move_to(50, 44 + 72 + 10);
  const auto image = testing::render_frame(h);
  if (!image) GTEST_SKIP() << "no EGL display can be had";
  if (const auto path = testing::write_png_if_asked(*image, "dropdown_open")) std::cout << "wrote " << *path << "\n";
  // Allows 8 steps of difference in each colour channel and ignores alpha.
  const auto near = [](std::array<int, 4> p, int r, int g, int b) {
    return std::abs(p[0] - r) <= 8 && std::abs(p[1] - g) <= 8 && std::abs(p[2] - b) <= 8;
  };
  EXPECT_TRUE(near(testing::pixel_at(*image, 250, 100), 0xdc, 0x26, 0x26));  // beside the pop-up: the button
  // This point lies inside the button as well, so white here shows that the pop-up was painted
  // after it.
  EXPECT_TRUE(near(testing::pixel_at(*image, 190, 44 + 8), 0xff, 0xff, 0xff));  // an unlit row over the button
  // The hovered row: white × 0.94; the chosen row: the accent at 10 % over white.
  EXPECT_TRUE(near(testing::pixel_at(*image, 190, 44 + 72 + 18), 0xf8, 0xf8, 0xf8));
  const auto chosen = testing::pixel_at(*image, 190, 44 + 36 + 18);
  EXPECT_TRUE(near(chosen, 0xf4, 0xf6, 0xfe)) << chosen[0] << "," << chosen[1] << "," << chosen[2];
}

}  // namespace
}  // namespace qelt2::widgets::popup
