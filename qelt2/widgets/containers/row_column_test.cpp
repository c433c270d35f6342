/*
 * Checks how Row and Column share out width, measure themselves as leaves and combine style with
 * builder values. Each test mounts widgets in a WidgetHarness. Those that look at bounds run a
 * frame first, as bounds come from the layout; others call measure or size_request on the element
 * with sizes given by hand, which keeps the viewport out of the result.
 */
#include "qelt2/widgets/containers/row_column.h"

#include <gtest/gtest.h>

#include <cmath>

#include "qelt2/widgets/containers/center.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/popup/combobox.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/testing/widget_harness.h"
#include "qelt2/widgets/visual/icon.h"

namespace qelt2::widgets::containers {
namespace {

using testing::HarnessOptions;
using testing::WidgetHarness;
namespace layout = widget::tree::layout;

// No upper limit on either axis and a minimum of 0, so a result above 0 comes from the element
// itself.
constexpr layout::Constraints kUnbounded{INFINITY, INFINITY, 0, INFINITY, 0, INFINITY};

// Two 200 px fields that may narrow to 100 and a 100 px button that may narrow to its 50 px icon:
// the fields give up width in equal shares, and the button drops its label only for what the
// fields at their least cannot give up.
TEST(RowColumn, ChildrenWithAMinWidthNarrowARowTooNarrowForThemFieldsBeforeCompactForms) {
  struct Case {
    float width;
    float field;
    // Expected widths, for each of the two fields and for the button. They add up to the row's
    // width once space is short: at 400, 100 px are missing and each field gives 50; at 300 both
    // fields reach their least of 100 while the button still keeps its 100.
    float button;
  };
  // At 270 the icon frees 50 where 30 were missing: the fields keep the 20 beyond.
  const Case cases[] = {{600, 200, 100}, {400, 150, 100}, {300, 100, 100}, {270, 110, 50}, {250, 100, 50}};
  for (const Case& c : cases) {
    WidgetHarness h({.viewport = {c.width, 100}, .measurer = false});
    const auto field = [] {
      return styled(popup::Combobox({}, "").with_width({200, zss::LengthUnit::Px}))
          .style("min-width", zss::StyleValue::Length{100});
    };
    h.mount(Row(field(), field(),
                styled(input::Button("Abcde").with_icon(std::string(visual::icons::CHECK)))
                    .style("min-width", zss::StyleValue::Length{50})));
    h.frame();
    for (std::size_t i = 0; i < 2; ++i)
      EXPECT_EQ(h.element<popup::ComboboxElement>("Combobox", i).bounds().width, c.field) << c.width;
    EXPECT_EQ(h.element<input::ButtonElement>("Button").bounds().width, c.button) << c.width;
    // The label must be painted exactly in the cases where the button is wider than its compact 50
    // px.
    EXPECT_EQ(h.dump().find("\"Abcde\"") != std::string::npos, c.button > 50) << c.width;
  }
}

TEST(RowColumn, MeasureAsALeafFromTheirSpecs) {
  struct Case {
    LengthSpec spec;
    bool column;
    layout::Constraints constraints;
    float width;
  };
  // The same 50 percent gives 150 of a finite 300 but 0 when there is no limit, and 500 px is cut
  // to the 300 available.
  const Case cases[] = {
      {{}, false, kUnbounded, 0},
      {{}, true, kUnbounded, 40},  // an unconstrained empty Column still shows
      {{}, false, {300, 100, 0, 300, 0, 100}, 300},
      {LengthSpec::percent(50), false, kUnbounded, 0},
      {LengthSpec::percent(50), false, {300, 100, 0, 300, 0, 100}, 150},
      {LengthSpec::px(500), false, {300, 100, 0, 300, 0, 100}, 300},
  };
  for (const Case& c : cases) {
    WidgetHarness h;
    if (c.column) {
      h.mount(Column().with_width(c.spec));
    } else {
      h.mount(Row().with_width(c.spec));
    }
    auto& e = h.element<LinearElement>(c.column ? "Column" : "Row");
    // The spec's kind is printed on failure to tell the table rows apart.
    EXPECT_EQ(e.measure(c.constraints).width, c.width) << c.column << " " << static_cast<int>(c.spec.kind);
  }
}

TEST(RowColumn, HintsTakeTheStylesGapPaddingAndSizeOverTheBuilders) {
  WidgetHarness h(HarnessOptions{.sheet = ".r { gap: 12; padding-left: 3; width: 80; }"});
  h.mount(Row().with_gap(4).with_width(LengthSpec::px(50)).with_main_align(MainAlign::End).class_("r"));
  h.frame();
  auto& row = h.element<LinearElement>("Row");
  // The gap of 12 and left padding of 3 come from the sheet, while the main alignment, which the
  // sheet does not set, stays the builder's End.
  EXPECT_EQ(row.layout_hint(), layout::LayoutHint(layout::hint::Row{12, 0, CrossAlign::Start, MainAlign::End, 3}));
  EXPECT_EQ(row.size_request(500, 500).width, 80);
  // The height was set by neither the sheet nor the builder, so nothing is requested for it.
  EXPECT_EQ(row.size_request(INFINITY, INFINITY).height, std::nullopt);

  // Without a sheet the builder's values stand: gap 4, and 50 percent of 300 is 150. With an
  // infinite width the percentage has nothing to refer to and asks for nothing.
  WidgetHarness unstyled;
  unstyled.mount(Row().with_gap(4).with_width(LengthSpec::percent(50)));
  unstyled.frame();
  auto& plain = unstyled.element<LinearElement>("Row");
  EXPECT_EQ(std::get<layout::hint::Row>(plain.layout_hint()).gap, 4);
  EXPECT_EQ(plain.size_request(300, 300).width, 150);
  EXPECT_EQ(plain.size_request(INFINITY, 300).width, std::nullopt);
}

TEST(RowColumn, AnExpandedColumnTakesTheWholeWidth) {
  WidgetHarness h(HarnessOptions{.viewport = {300, 200}});
  h.mount(Center(Column().with_expand(true).child(Row().with_width(LengthSpec::px(20)))));
  h.frame();
  // 300 is the viewport's width; the only child is 20 wide, so the result cannot come from the
  // content.
  EXPECT_EQ(h.element<LinearElement>("Column").bounds().width, 300);
}

TEST(RowColumn, UpdateKeepsTheWidthWhenTheNewWidgetLeavesItAuto) {
  WidgetHarness h;
  h.mount(Row().with_width(LengthSpec::px(70)));
  auto& row = h.element<LinearElement>("Row");
  widget::UpdateCtx ctx;
  // The new Row has an Auto width, which leaves the 70 in place, while its gap of 2 replaces the
  // old one. The two checks together show that the update did run.
  row.update(Row().with_gap(2), ctx);
  EXPECT_EQ(row.size_request(500, 500).width, 70);
  EXPECT_EQ(std::get<layout::hint::Row>(row.layout_hint()).gap, 2);
}

}  // namespace
}  // namespace qelt2::widgets::containers
