/*
 * Drives a list through a widget harness and checks it by the text dump of a frame, the element's
 * state and what its callbacks recorded. Each test mounts its own list and runs a frame before it
 * sends input; a dump is read after a further frame has drawn the change. The tests share one
 * geometry: a viewport 300 px wide, rows stacked from y 0 and a scrollbar column 8 px wide from x
 * 292. So x 10 points at a row and x 296 at the scrollbar.
 */
#include "qelt2/widgets/list/list_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::list {
namespace {

using containers::Column;
using testing::WidgetHarness;
using widget::InputEvent;

std::vector<ListItem> numbered(std::size_t n) {
  std::vector<ListItem> out;
  for (std::size_t i = 0; i < n; ++i) out.push_back({.title = "Item " + std::to_string(i)});
  return out;
}

ListView list_of(std::size_t n, float item_height = 48) {
  return ListView(StaticItems{numbered(n)}).with_item_height(item_height);
}

// Counts matches, not lines: two on one line count twice. The search resumes one character on, so
// overlapping matches count too.
std::size_t count_lines(const std::string& dump, std::string_view needle) {
  std::size_t n = 0;
  for (std::size_t at = dump.find(needle); at != std::string::npos; at = dump.find(needle, at + 1)) ++n;
  return n;
}

// A positive delta scrolls toward the top: from 2160, a delta of 48 leads to 2112. The result
// tells whether the event was handled, which is false when the list cannot move that way.
bool wheel(WidgetHarness& h, float delta, float x = 10, float y = 10) {
  return h.send({InputEvent::MouseWheel{.delta = delta, .position = {x, y}}});
}

TEST(ListView, DrawsTheVisibleItemsAndTheOverscanWithAThumbSizedByTheViewShare) {
  WidgetHarness h({.viewport = {300, 480}, .measurer = false});
  h.mount(list_of(100));
  h.frame();
  const std::string dump = h.dump();
  // Ten rows of 48 px fill the 480 px viewport and six more are drawn below its edge, so rows 0 to
  // 15 appear.
  EXPECT_EQ(count_lines(dump, "text \"Item "), 16u);
  EXPECT_NE(dump.find("\"Item 15\""), std::string::npos);
  EXPECT_EQ(dump.find("\"Item 16\""), std::string::npos);
  // The idle thumb: 480 × 480 / 4800 = 48 px at the top of the right edge.
  EXPECT_NE(dump.find("rect 292,0 8x48 #cbd5e1ff r=4"), std::string::npos) << dump;
  EXPECT_EQ(h.element<ListViewElement>("ListView").accessibility()->name, "List with 100 items");
}

TEST(ListView, AnUnboundedParentGivesTheItemsHeightAndTheAvailableWidth) {
  WidgetHarness h({.viewport = {300, 480}, .measurer = false});
  h.mount(Column(list_of(4)));
  h.frame();
  // The column leaves the height open, so the list takes that of its content: 4 × 48 = 192 px.
  EXPECT_EQ(h.element<ListViewElement>("ListView").bounds(), (Rect{0, 0, 300, 192}));
}

TEST(ListView, RowBackgroundsShowSelectionHoverAndStripes) {
  std::vector<ListItem> items = numbered(4);
  // Rows 2 and 3 are both disabled so that the hover checks below meet an even row, which has no
  // stripe, and an odd one, which has.
  items[2].disabled = true;
  items[3].disabled = true;
  WidgetHarness h({.viewport = {300, 480}, .measurer = false});
  h.mount(ListView(StaticItems{items}).with_selected({1}));
  h.frame();
  const std::string plain = h.dump();
  // Selected (the accent at 15 %) wins over the stripe of item 1.
  EXPECT_NE(plain.find("rect 0,48 300x48 #3b82f626"), std::string::npos) << plain;
  EXPECT_NE(plain.find("rect 0,144 300x48 #fdfdfdff"), std::string::npos) << plain;
  // The space after the size matters: without it, a 300x480 rectangle at the same corner would
  // match too.
  EXPECT_EQ(plain.find("rect 0,0 300x48 "), std::string::npos);
  // A hovered disabled item keeps its stripe when odd and shows nothing when even.
  h.move_to(10, 100);
  h.frame();
  EXPECT_EQ(h.dump().find("rect 0,96 300x48 "), std::string::npos);
  h.move_to(10, 150);
  h.frame();
  EXPECT_NE(h.dump().find("rect 0,144 300x48 #fdfdfdff"), std::string::npos);
  // An enabled hovered item is darker than a stripe.
  h.move_to(10, 10);
  h.frame();
  EXPECT_NE(h.dump().find("rect 0,0 300x48 #fcfcfcff"), std::string::npos) << h.dump();
}

TEST(ListView, ADisabledItemDrawsEveryTextAtThirtyPercent) {
  WidgetHarness h({.viewport = {300, 480}, .measurer = false});
  h.mount(ListView(StaticItems{{{.title = "T", .subtitle = "S", .icon = "I", .trailing = "R", .disabled = true}}}));
  h.frame();
  const std::string dump = h.dump();
  // One match each for title, subtitle, icon and trailing text. The alpha 4d is 77 of 255, about
  // 30 %.
  EXPECT_EQ(count_lines(dump, "#1f29374d size="), 4u) << dump;
}

TEST(ListView, AStyledBorderColourShadesTheThumbAndTheTrack) {
  // The text colour differs from the border colour so that a scrollbar shaded from the wrong one
  // fails the checks.
  WidgetHarness h({.sheet = "ListView { color: #0000ff; border-color: #ff0000; }",
                   .viewport = {300, 480},
                   .measurer = false});
  h.mount(list_of(100));
  h.frame();
  EXPECT_NE(h.dump().find("rect 292,0 8x48 #ff0000ff r=4"), std::string::npos) << h.dump();
  h.move_to(296, 300);
  h.frame();
  // The track's alpha 33 is 51 of 255, a fifth. The thumb stays opaque and darkens by state: its
  // red is ff when idle, f9 with the pointer on the column and ed while pressed.
  EXPECT_NE(h.dump().find("rect 292,0 8x480 #ff000033 r=4"), std::string::npos) << h.dump();
  EXPECT_NE(h.dump().find("rect 292,0 8x48 #f90000ff r=4"), std::string::npos) << h.dump();
  h.press(296, 10);
  h.frame();
  EXPECT_NE(h.dump().find("rect 292,0 8x48 #ed0000ff r=4"), std::string::npos) << h.dump();
}

// Records the clicked rows in order. The callback holds this object's address, so a Clicks must
// not be copied or moved and has to outlive the list that calls it; the tests declare it before
// the harness for that.
struct Clicks {
  std::vector<std::uint64_t> log;
  Callback<std::uint64_t> on_click{[this](std::uint64_t i) { log.push_back(i); }};
};

TEST(ListView, SingleSelectionWritesTheSignalWithTheOffset) {
  Clicks c;
  signal::Signal<std::uint64_t> chosen(0);
  WidgetHarness h({.viewport = {300, 480}, .measurer = false});
  const auto id = h.mount(
      list_of(5).with_selection_signal(chosen).with_index_offset(10).with_on_click(c.on_click));
  h.frame();
  // y 101 falls in row 2, which spans 96 to 144. The selection and the click give the row as 2,
  // while the signal gets the offset added: 10 + 2 = 12.
  EXPECT_TRUE(h.press(10, 2 * 48 + 5));
  auto& list = h.element<ListViewElement>(id);
  EXPECT_EQ(list.selected(), (std::vector<std::uint64_t>{2}));
  EXPECT_EQ(chosen.get_untracked(), 12u);
  EXPECT_EQ(c.log, (std::vector<std::uint64_t>{2}));
  h.frame();
  EXPECT_NE(h.dump().find("rect 0,96 300x48 #3b82f626"), std::string::npos);
  // With an offset of 10 the five rows stand for 10 to 14, so 9 and 15 are the nearest values
  // outside on either side. Neither may highlight a row.
  for (const std::uint64_t outside : {9u, 15u}) {
    chosen.set(outside);
    h.frame();
    EXPECT_EQ(count_lines(h.dump(), "#3b82f626"), 0u) << outside;
  }
}

TEST(ListView, MultipleSelectionTogglesAndNoneOnlyReportsClicks) {
  Clicks c;
  WidgetHarness h({.viewport = {300, 480}, .measurer = false});
  const auto id = h.mount(list_of(5).with_selection_mode(SelectionMode::Multiple).with_on_click(c.on_click));
  h.frame();
  // y 60 is row 1 and y 160 is row 3. The second press on row 1 takes it out again, which leaves 3
  // alone.
  for (const float y : {60.0f, 160.0f, 60.0f}) h.press(10, y);
  EXPECT_EQ(h.element<ListViewElement>(id).selected(), (std::vector<std::uint64_t>{3}));

  // The update reaches the same element, so row 3, selected under the old mode, must be gone under
  // the new one.
  h.tree.reconcile(id, list_of(5).with_selection_mode(SelectionMode::None).with_on_click(c.on_click));
  EXPECT_TRUE(h.press(10, 60));
  EXPECT_TRUE(h.element<ListViewElement>(id).selected().empty());
  EXPECT_EQ(c.log, (std::vector<std::uint64_t>{1, 3, 1, 1}));
}

TEST(ListView, PressesOnEmptySpaceOrADisabledItemChangeNothing) {
  Clicks c;
  std::vector<ListItem> items = numbered(2);
  items[1].disabled = true;
  WidgetHarness h({.viewport = {300, 480}, .measurer = false});
  const auto id = h.mount(ListView(StaticItems{items}).with_on_click(c.on_click));
  h.frame();
  // Row 1 is disabled, and y 300 lies below the 96 px of the two rows. Both presses still count as
  // handled, though they neither select nor click.
  EXPECT_TRUE(h.press(10, 60));
  EXPECT_TRUE(h.press(10, 300));
  EXPECT_TRUE(c.log.empty());
  EXPECT_TRUE(h.element<ListViewElement>(id).selected().empty());
}

TEST(ListView, APressOnTheTrackCentresTheThumbAndStartsADrag) {
  WidgetHarness h({.viewport = {300, 480}, .measurer = false});
  const auto id = h.mount(list_of(100));
  h.frame();
  auto& list = h.element<ListViewElement>(id);
  // Centred on 240, the 48 px thumb has its top at 216, half of its 432 px travel, so the list
  // scrolls to half of 4320.
  EXPECT_TRUE(h.press(296, 240));
  EXPECT_FLOAT_EQ(list.scroll(), 2160);
  EXPECT_TRUE(list.scrollbar_dragging());
  // The drag keeps the grip 24 px into the thumb, also outside the list, and stops at the end.
  EXPECT_TRUE(h.move_to(500, 24));
  EXPECT_FLOAT_EQ(list.scroll(), 0);
  EXPECT_TRUE(h.move_to(500, 2000));
  EXPECT_FLOAT_EQ(list.scroll(), 4320);
  EXPECT_TRUE(h.release(500, 2000));
  EXPECT_FALSE(list.scrollbar_dragging());
  h.frame();
  EXPECT_NE(h.dump().find("\"Item 99\""), std::string::npos);
}

// 100 items of 48 px in 480 px: a 48 px thumb travelling 432 px over 4,320 px of scroll.
TEST(ListView, TheThumbDragsFromWhereItWasTakenInSlateShadesAndNeverFades) {
  WidgetHarness h({.viewport = {300, 480}, .measurer = false});
  const auto id = h.mount(list_of(100));
  h.frame();
  auto& list = h.element<ListViewElement>(id);
  h.move_to(296, 300);  // on the column: the track and the hovered thumb
  h.frame();
  EXPECT_NE(h.dump().find("rect 292,0 8x480 #f1f5f9ff r=4"), std::string::npos) << h.dump();
  EXPECT_NE(h.dump().find("rect 292,0 8x48 #a0aec0ff r=4"), std::string::npos) << h.dump();
  // This press lands on the thumb itself, 10 px below its top, so the list stays where it is. The
  // drag keeps that grip: the pointer at 226 puts the top at 216.
  EXPECT_TRUE(h.press(296, 10));
  EXPECT_FLOAT_EQ(list.scroll(), 0);
  EXPECT_TRUE(h.move_to(296, 226));  // the thumb's top at 216, half its travel
  EXPECT_FLOAT_EQ(list.scroll(), 2160);
  // The pointer is on the scrollbar column, where no row counts as hovered.
  EXPECT_FALSE(list.hovered());
  h.frame();
  EXPECT_NE(h.dump().find("rect 292,216 8x48 #94a3b8ff r=4"), std::string::npos) << h.dump();
  EXPECT_TRUE(h.release(296, 226));
  h.move_to(10, 10);
  // No animation is left after the release, so the next frame already shows the idle thumb and no
  // track.
  EXPECT_TRUE(h.tree.animating().empty());
  h.frame();
  EXPECT_NE(h.dump().find("rect 292,216 8x48 #cbd5e1ff r=4"), std::string::npos) << h.dump();
  EXPECT_EQ(h.dump().find("8x480"), std::string::npos) << h.dump();
  EXPECT_TRUE(wheel(h, 48));
  EXPECT_FLOAT_EQ(list.scroll(), 2112);
  h.frame();
  // The thumb follows the scroll in proportion: 2112 / 4320 × 432 = 211.2 px.
  EXPECT_NE(h.dump().find("rect 292,211.2 8x48 #cbd5e1ff r=4"), std::string::npos) << h.dump();
}

TEST(ListView, NearTopFiresOncePerApproachAndStartsArmed) {
  int calls = 0;
  WidgetHarness h({.viewport = {300, 480}, .measurer = false});
  const auto id = h.mount(
      list_of(100).with_near_top_threshold(120).with_on_near_top(Callback<>([&] { ++calls; })));
  h.frame();
  EXPECT_FALSE(wheel(h, 10));  // already at the top: not handled, no call
  EXPECT_EQ(calls, 0);
  // The scroll goes 200, 100, 50, 0, 300, 50. Coming down to 100 crosses the threshold of 120 and
  // fires; 50 and 0 are the same approach. Only the way out to 300 arms the callback again, so the
  // last step fires a second time.
  const struct {
    float delta;
    int calls;
  } steps[] = {{-200, 0}, {100, 1}, {50, 1}, {50, 1}, {-300, 1}, {250, 2}};
  for (const auto& step : steps) {
    EXPECT_TRUE(wheel(h, step.delta));
    EXPECT_EQ(calls, step.calls) << "scroll " << h.element<ListViewElement>(id).scroll();
  }

  // A list that has not fired yet does so on its first move within the threshold, even one away
  // from the top: here to 40.
  int first = 0;
  WidgetHarness fresh({.viewport = {300, 480}, .measurer = false});
  fresh.mount(list_of(100).with_near_top_threshold(120).with_on_near_top(Callback<>([&] { ++first; })));
  fresh.frame();
  EXPECT_TRUE(wheel(fresh, -40));
  EXPECT_EQ(first, 1);
}

TEST(ListView, AProviderOfTheSameCountKeepsItsItemsAcrossAnUpdate) {
  int fetches = 0;
  // Each call makes a new provider, so the items kept below cannot be explained by an unchanged
  // provider object.
  const auto provided = [&](std::uint64_t count) {
    return ListView(ProvidedItems{count, make_provider([&](std::uint64_t i) {
                                    ++fetches;
                                    return ListItem{.title = std::to_string(i)};
                                  })})
        .with_item_height(36);
  };
  WidgetHarness h({.viewport = {300, 360}, .measurer = false});
  const auto id = h.mount(provided(1000));
  h.frame();
  EXPECT_EQ(fetches, 16);
  h.tree.reconcile(id, provided(1000));
  h.frame();
  EXPECT_EQ(fetches, 16);
  // Another count drops the kept items, and the 16 rows in reach are fetched again within the
  // update, before a frame runs.
  h.tree.reconcile(id, provided(999));
  EXPECT_EQ(fetches, 32);
  h.tree.reconcile(id, list_of(3));
  EXPECT_EQ(h.element<ListViewElement>(id).item_cache().size(), 0u);
}

TEST(ListView, LeavingTheListClearsTheHoverWithoutHandlingTheMove) {
  WidgetHarness h({.viewport = {300, 480}, .measurer = false});
  h.mount(Column(list_of(2)));
  h.frame();
  auto& list = h.element<ListViewElement>("ListView");
  EXPECT_TRUE(h.move_to(10, 10));
  EXPECT_EQ(list.hovered(), 0u);
  // Delivered straight to the list's node, since y 400 lies below its 96 px. The hover goes, yet
  // the move is reported as not handled.
  EXPECT_FALSE(h.tree.deliver_event(list.id(), {InputEvent::MouseMove{{10, 400}}}));
  EXPECT_EQ(list.hovered(), std::nullopt);
}

TEST(ListView, TheRowBuilderMakesEveryRowOnceAndAHoverChangeRebuildsTwo) {
  int fetches = 0;
  std::vector<std::string> built;
  const RowBuilder builder = make_row_builder([&](const ListItem& item, std::uint64_t, bool selected, bool hovered) {
    built.push_back(item.title + (selected ? " selected" : "") + (hovered ? " hovered" : ""));
    return share_widget(Column(basic::Text(item.title)).with_height(containers::LengthSpec::px(36)));
  });
  WidgetHarness h({.viewport = {300, 360}, .measurer = false});
  const auto id = h.mount(ListView(ProvidedItems{1000, make_provider([&](std::uint64_t i) {
                                                   ++fetches;
                                                   return ListItem{.title = std::to_string(i)};
                                                 })})
                              .with_item_height(36)
                              .with_selected({3})
                              .with_row_builder(builder));
  h.frame();
  auto& list = h.element<ListViewElement>(id);
  // With a row builder all 1000 rows are fetched and built at the first frame, not just the 16 in
  // reach, and the list has a single child in the tree.
  EXPECT_EQ(fetches, 1000);
  EXPECT_EQ(built.size(), 1000u);
  EXPECT_EQ(built[3], "3 selected");
  EXPECT_EQ(h.tree.node(id)->children.size(), 1u);
  EXPECT_EQ(list.accessibility()->name, "List with 1000 items");

  built.clear();
  // y 10 is row 0 and y 40 is row 1. The first move rebuilds row 0 alone, the second rebuilds row
  // 0 without the hover and row 1 with it.
  h.move_to(10, 10);
  h.frame();
  h.move_to(10, 40);
  h.frame();
  EXPECT_EQ(built, (std::vector<std::string>{"0 hovered", "0", "1 hovered"}));
  // Each of the two hover changes costs another 1000 fetches, although so few rows are rebuilt.
  EXPECT_EQ(fetches, 3000);
  // The children report the content height, which then sizes the scroll range.
  EXPECT_TRUE(wheel(h, -100000, 10, 40));
  EXPECT_FLOAT_EQ(list.scroll(), 36000 - 360);
  EXPECT_EQ(list.scroll_offset().y, list.scroll());
}

}  // namespace
}  // namespace qelt2::widgets::list
