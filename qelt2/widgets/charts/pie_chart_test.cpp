/*
 * Mounts charts in a headless harness and checks them through the painted display list, either as
 * its text dump or as the text commands picked out of it, and through the element's accessors. A
 * typical test mounts, calls frame so that bounds and legend areas exist, then sends pointer input
 * or ticks, and paints again before it reads the list. Expected positions follow from the default
 * padding of 16, radii in fixed proportion to the box and estimated text widths. A change to one
 * of those constants therefore moves many literals at once.
 */
#include "qelt2/widgets/charts/pie_chart.h"

#include <gtest/gtest.h>

#include <limits>

#include "qelt2/core/rect_contains.h"
#include "qelt2/widgets/containers/center.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::charts {
namespace {

using testing::WidgetHarness;

// Without a measurer text widths are 0.6 × size per character, so the dumps are exact.
WidgetHarness harness(std::string_view sheet = "", widget::tree::layout::Size viewport = {232, 232}) {
  return WidgetHarness({.sheet = sheet, .viewport = viewport, .measurer = false});
}

// Two halves of a donut of radii 90 and 45 around (116, 116) in a 232 × 232 box: "A" on the
// left (90° to 270°), "B" on the right.
PieChart halves() {
  return PieChart({{"A", 1, {}}, {"B", 1, {}}})
      .with_inner_radius(0.5f)
      .with_animation(false)
      .with_labels(LabelPosition::Hidden)
      .with_legend(LegendPosition::Hidden);
}

// Picks the dump's lines that contain a word, without their line ends and in paint order. A last
// line with no line end is still taken, as substr cuts the overlong count to what is left.
std::vector<std::string> lines_with(const std::string& dump, std::string_view word) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < dump.size()) {
    const std::size_t end = dump.find('\n', start);
    const std::string line = dump.substr(start, end - start);
    if (line.find(word) != std::string::npos) out.push_back(line);
    start = end == std::string::npos ? dump.size() : end + 1;
  }
  return out;
}

// One painted text with its box, and its colour in the dump's #rrggbbaa form, so that expectations
// can show the alpha.
struct TextLine {
  std::string text;
  Rect box;
  std::string colour;
};

// Keeps paint order, which the tests index by: slice labels come before the legend's names.
std::vector<TextLine> texts_of(const WidgetHarness& h) {
  std::vector<TextLine> out;
  for (const auto& command : h.list.commands()) {
    if (const auto* t = std::get_if<render::display_list::DrawCommand::Text>(&command.kind)) {
      out.push_back({std::string(t->text.view()), t->box, testing::dump_detail::color(t->color)});
    }
  }
  return out;
}

std::vector<std::string> words_of(const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const TextLine& line : lines) out.push_back(line.text + " " + line.colour);
  return out;
}

// Advances the animations and then paints, so h.list and h.dump() show the state after the step.
// Without the frame they would still hold the previous picture.
void tick(WidgetHarness& h, float seconds) {
  h.tree.tick_animations(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<float>(seconds)));
  h.frame();
}

TEST(PieChart, WithoutSlicesOnlyTheBoxAndTheTitleAreDrawn) {
  WidgetHarness h = harness("PieChart { background-color: #ffffff; }", {300, 300});
  // Outside labels are asked for on purpose: with no slices they must add neither leader lines nor
  // a clip, so two commands remain.
  h.mount(PieChart().with_title("Devices").with_labels(LabelPosition::Outside));
  h.frame();
  const std::string dump = h.dump();
  EXPECT_TRUE(dump.starts_with("rect 0,0 300x300 #ffffffff\ntext \"Devices\" ")) << dump;
  EXPECT_TRUE(dump.ends_with(" #1e293bff size=15 align=5\n")) << dump;
  ASSERT_EQ(h.list.commands().size(), 2u) << dump;
  // Seven characters 0.6 × 15 wide, centred across the box, below its 16 px top padding.
  const float width = 7 * 0.6f * 15;
  const Rect title = texts_of(h).at(0).box;
  EXPECT_NEAR(title.x, (300 - width) / 2, 0.01f);
  EXPECT_NEAR(title.y, 16, 0.01f);
  EXPECT_NEAR(title.width, width, 0.01f);
  auto& chart = h.element<PieChartElement>("PieChart");
  EXPECT_TRUE(chart.legend_areas().empty());
  EXPECT_EQ(chart.accessibility()->name, "Pie chart (empty)");
}

TEST(PieChart, TheAccessibleNameGivesTheLargestSliceAndItsShare) {
  WidgetHarness h = harness();
  h.mount(PieChart({{"A", 1, {}}, {"B", 2, {}}, {"C", 2, {}}, {"D", -4, {}}}));
  // The -4 counts as 0, so the total is 1 + 2 + 2 = 5 and the share 2 / 5. B and C tie, and the
  // first of them is named.
  EXPECT_EQ(h.element<PieChartElement>("PieChart").accessibility()->name, "Pie chart: 4 slices, largest: B (40%)");
  // A lone slice of value 0 would make the share 0 / 0; the name must give 0% instead.
  h.tree.reconcile(*h.tree.root(), PieChart({{"Z", 0, {}}}));
  EXPECT_EQ(h.element<PieChartElement>("PieChart").accessibility()->name, "Pie chart: 1 slices, largest: Z (0%)");
}

TEST(PieChart, SlicesReachTheListAsOneFeatheredPolygon) {
  struct Case {
    float inner;
    std::vector<double> values;
    std::string_view expected;
  };
  // Each half turn is cut into 89 segments; a ring segment has 4 corners, a pie one 3.
  const Case cases[] = {
      {0.5f, {1, 1}, "rect 0,0 232x232 #00000000\npolygon vertices=1424 indices=5340\n"},
      {0, {1, 1}, "rect 0,0 232x232 #00000000\npolygon vertices=1068 indices=3738\n"},
      {0.5f, {0, -2}, "rect 0,0 232x232 #00000000\n"},
  };
  for (const Case& c : cases) {
    WidgetHarness h = harness();
    std::vector<PieSlice> slices;
    for (double v : c.values) slices.push_back({"s", v, {}});
    h.mount(PieChart(slices).with_inner_radius(c.inner).with_animation(false).with_labels(LabelPosition::Hidden)
                .with_legend(LegendPosition::Hidden));
    h.frame();
    // The two halves make 178 segments. Feathered, a quad costs 8 vertices and 30 indices, 178 × 8
    // = 1424 and 178 × 30 = 5340; a triangle costs 6 and 21. When no value is positive, no polygon
    // command is pushed at all.
    EXPECT_EQ(h.dump(), c.expected);
  }
}

TEST(PieChart, ThePointerHoversTheSliceUnderItOnTheRingOnly) {
  WidgetHarness h = harness();
  h.mount(halves());
  h.frame();
  auto& chart = h.element<PieChartElement>("PieChart");
  const struct {
    Point at;
    std::optional<std::size_t> hovered;
  } cases[] = {
      {{116 - 45, 116}, 0},          // on the inner circle
      {{116 - 90, 116}, 0},          // on the outer circle
      {{116 - 30, 116}, std::nullopt},  // in the hole
      {{116 + 60, 116}, 1},
      {{116 + 95, 116}, std::nullopt},  // beyond the ring
  };
  for (const auto& c : cases) {
    // The move is handled in all five cases, since each point lies in the chart's box, whether or
    // not it meets a slice.
    EXPECT_TRUE(h.move_to(c.at.x, c.at.y));
    EXPECT_EQ(chart.hovered(), c.hovered) << c.at.x << "," << c.at.y;
  }
}

TEST(PieChart, TheHoveredSliceMovesOutwardsAndShowsItsTooltip) {
  WidgetHarness h = harness();
  h.mount(halves());
  h.frame();
  h.move_to(116 - 60, 116);
  tick(h, 0.05f);
  auto& chart = h.element<PieChartElement>("PieChart");
  // The highlight covers 8 × 0.05 = 0.4 of its way in this step, which is also the most a single
  // frame allows.
  EXPECT_FLOAT_EQ(chart.animation().highlight[0], 0.4f);
  // The card fades in at 12 per second: 0.6 after 50 ms.
  const auto lines = texts_of(h);
  // At 0.6 opacity the name has alpha 0.6 × 255 = 153, hex 99. The value line is fainter by a
  // further 0.7: 0.42 × 255 = 107, hex 6b.
  EXPECT_EQ(words_of(lines), (std::vector<std::string>{"A #f1f5f999", "1 (50.0%) #f1f5f96b"}));
  // The card stands 12 px right of the pointer, 56 + 12 = 68, and its lower edge 12 px above it,
  // 116 - 12 - 48 = 56. Its width is nine characters of 7.2 px plus 8 px on either side, 80.8.
  EXPECT_EQ(lines_with(h.dump(), "shadow"), (std::vector<std::string>{"shadow 68,56 80.8x48 #0000001f r=6 offset=0,2 blur=8"}));
  // The name is indented further than the value, by 20 px against 8.
  EXPECT_FLOAT_EQ(lines[0].box.x, 68 + 20);
  EXPECT_FLOAT_EQ(lines[1].box.x, 68 + 8);
}

TEST(PieChart, TheTooltipFlipsAtTheRightEdgeAndDropsBelowNearTheTop) {
  WidgetHarness h = harness();
  h.mount(halves());
  h.frame();
  h.move_to(116 + 85, 116);
  tick(h, 1);
  // Right of the pointer the card would span 213 to 293.8, beyond the 232 px box, so it goes to
  // the left: 201 - 12 - 80.8 = 108.2. After a full second the shadow has its final alpha of 0.2,
  // hex 33.
  EXPECT_EQ(lines_with(h.dump(), "shadow"),
            (std::vector<std::string>{"shadow 108.2,56 80.8x48 #00000033 r=6 offset=0,2 blur=8"}));
  h.move_to(116, 116 - 85);
  tick(h, 1);
  // Above the pointer the card would start at 31 - 60 = -29, so it drops to 16 px below it, 31 +
  // 16 = 47. There is room on the right, hence x = 116 + 12.
  EXPECT_EQ(lines_with(h.dump(), "shadow"),
            (std::vector<std::string>{"shadow 128,47 80.8x48 #00000033 r=6 offset=0,2 blur=8"}));
}

TEST(PieChart, ALegendPressHidesAndShowsItsSlice) {
  WidgetHarness h = harness();
  h.mount(halves().with_legend(LegendPosition::Bottom).with_labels(LabelPosition::Inside));
  h.frame();
  auto& chart = h.element<PieChartElement>("PieChart");
  ASSERT_EQ(chart.legend_areas().size(), 2u);
  const auto before = texts_of(h);
  // The first two texts are the slice labels, the last two the legend's names.
  EXPECT_EQ(words_of(before), (std::vector<std::string>{"A 50% #ffffffff", "B 50% #ffffffff", "A #64748bff", "B #64748bff"}));
  // The legend row of two items of 6.6 + 8.8 + 4 and a gap of 16, centred in 200 from x 16.
  EXPECT_NEAR(before[2].box.x, 16 + (200 - 54.8f) / 2 + 12.8f, 1e-3);
  EXPECT_NEAR(before[2].box.y, 232 - 16 - 23 + (23 - 8.8f) / 2 - 1, 1e-3);
  // Copied, not referenced, because the frames below may replace the vector of areas.
  const Rect b_item = chart.legend_areas()[1];
  // The name starts one swatch of 8.8 and a gap of 4 after the left edge of its item's area.
  EXPECT_NEAR(b_item.x, before[3].box.x - 12.8f, 1e-3);
  EXPECT_TRUE(h.press(b_item.x + 1, b_item.y + 1));
  EXPECT_EQ(chart.visible(), (std::vector<bool>{true, false}));
  h.frame();
  // Percentages are of what is shown, at once; the slice and its legend item fade.
  EXPECT_EQ(words_of(texts_of(h)), (std::vector<std::string>{"A 100% #ffffffff", "A #64748bff", "B #64748bff"}));
  tick(h, 1);
  // One second is ample for a fade of 6 per second, so B is fully hidden and its name drops to 0.4
  // opacity, hex 66.
  EXPECT_EQ(words_of(texts_of(h)), (std::vector<std::string>{"A 100% #ffffffff", "A #64748bff", "B #64748b66"}));
  // The swatch keeps its floor of 0.3, hex 4d, so a hidden item can still be found and pressed. It
  // begins 2 px below the top of its area, and its corner radius is half its side, which makes it
  // a circle.
  EXPECT_EQ(lines_with(h.dump(), "r=4.4").back(), "rect " + testing::dump_detail::rect({b_item.x, b_item.y + 2, 8.8f, 8.8f}) + " #91cc754d r=4.4");
  // A press on the pie itself hides nothing and isn't handled; only the legend takes presses.
  EXPECT_FALSE(h.press(116, 116));
  EXPECT_TRUE(h.press(b_item.x + 1, b_item.y + 1));
  EXPECT_EQ(chart.visible(), (std::vector<bool>{true, true}));
}

TEST(PieChart, OutsideLabelsEndOrStartAtTheirLeaderLinesInsideAClip) {
  WidgetHarness h = harness("", {300, 300});
  h.mount(halves().with_labels(LabelPosition::Outside));
  h.frame();
  const std::string dump = h.dump();
  // R = 0.45 × (268 − 140); the lines end at R + 24 from the centre (150, 150).
  const auto lines = texts_of(h);
  ASSERT_EQ(lines.size(), 2u);
  // Labels on the left end at their line, those on the right start at it, so neither runs back
  // over the pie.
  EXPECT_NEAR(lines[0].box.x + lines[0].box.width, 150 - 57.6f - 24, 1e-3);
  EXPECT_NEAR(lines[1].box.x, 150 + 57.6f + 24, 1e-3);
  // Half the 11 px font size above the centre line, which centres the text on its leader.
  EXPECT_NEAR(lines[1].box.y, 150 - 5.5f, 1e-3);
  EXPECT_EQ(lines_with(dump, "polyline").size(), 2u);
  EXPECT_EQ(lines_with(dump, "clip"), (std::vector<std::string>{"clip 0,0 300x300", "pop_clip"}));
}

TEST(PieChart, LabelsThatWouldOverlapOrLeaveTheBoxAreLeftOut) {
  // Five equal slices with long names, as the dashboard's ring of resources has them.
  std::vector<PieSlice> slices;
  for (std::string_view name : {"Heating", "Electricity", "Hot water", "Cold water", "Automation"})
    slices.push_back({std::string(name), 1, {}});
  struct Case {
    LabelPosition position;
    float side;
    std::size_t fewest;  // labels drawn at least
    bool crowded;        // some left out
  };
  // The ring is 0.45 of the outer radius wide: about 30 px at a side of 180, where inside labels
  // may all be dropped, and about 115 px at 600, where all five must fit.
  const Case cases[] = {{LabelPosition::Inside, 180, 0, true},  {LabelPosition::Inside, 300, 1, true},
                        {LabelPosition::Inside, 600, 5, false}, {LabelPosition::Outside, 180, 1, true},
                        {LabelPosition::Outside, 300, 1, true}};
  for (const Case& c : cases) {
    WidgetHarness h = harness("PieChart { label-font-size: 9; }", {c.side, c.side});
    h.mount(PieChart(slices)
                .with_size(SizeSpec::px(c.side), SizeSpec::px(c.side))
                .with_inner_radius(0.55f)
                .with_labels(c.position)
                .with_legend(LegendPosition::Hidden)
                .with_animation(false));
    h.frame();
    // Title, legend and tooltip are all absent, so every text found is a slice label.
    const auto lines = texts_of(h);
    const int position = static_cast<int>(c.position);
    EXPECT_GE(lines.size(), c.fewest) << position << " " << c.side;
    // Checked in both directions: a crowded chart has to drop a label, and a roomy one may not.
    EXPECT_EQ(lines.size() < slices.size(), c.crowded) << position << " " << c.side << ": " << lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_TRUE(encloses(Rect{0, 0, c.side, c.side}, lines[i].box)) << lines[i].text << " " << position;
      if (c.position == LabelPosition::Inside) {
        // White text stays on the ring: its box lies between the radii around the centre.
        const auto& g = h.element<PieChartElement>("PieChart").geometry();
        const Rect& b = lines[i].box;
        // The point of a box farthest from the centre is a corner, so testing the four corners
        // covers the whole box.
        for (Point corner : {Point{b.x, b.y}, Point{b.x + b.width, b.y}, Point{b.x, b.y + b.height},
                             Point{b.x + b.width, b.y + b.height}})
          EXPECT_LE(std::hypot(corner.x - g.centre.x, corner.y - g.centre.y), g.outer_radius + 1e-3f) << lines[i].text;
      }
      // Comparing with later labels only is enough, as overlap is symmetric.
      for (std::size_t j = i + 1; j < lines.size(); ++j)
        EXPECT_FALSE(overlaps(lines[i].box, lines[j].box)) << lines[i].text << " / " << lines[j].text << " " << position;
    }
  }
  // With room for all, every slice keeps its label, the widest first.
  WidgetHarness h = harness("", {400, 400});
  h.mount(PieChart({{"A", 1, {}}, {"B", 3, {}}}).with_labels(LabelPosition::Inside).with_legend(LegendPosition::Hidden).with_animation(false));
  h.frame();
  EXPECT_EQ(words_of(texts_of(h)), (std::vector<std::string>{"B 75% #ffffffff", "A 25% #ffffffff"}));
}

// White text off the ring could not be read: no inside label reaches into the hole. A small
// slice at the top of a thin ring puts its label's lower edge just inside the hole while the
// label still fits under the outer edge; a wide label there goes to the legend.
TEST(PieChart, InsideLabelsKeepOutOfTheRingsHole) {
  struct Case {
    float inner;
    std::string_view small;
    std::size_t drawn;
  };
  // With an outer radius of 90 the rings are 45, 12 and 4.5 px wide. In the two thin ones even the
  // slice of 99% goes without its label.
  const Case cases[] = {{0.5f, "A", 2}, {0.8667f, "A", 0}, {0.95f, "A wide label", 0}};
  for (const Case& c : cases) {
    WidgetHarness h = harness("PieChart { label-font-size: 9; }");
    h.mount(PieChart({{std::string(c.small), 1, {}}, {"B", 99, {}}})
                .with_inner_radius(c.inner)
                .with_labels(LabelPosition::Inside)
                .with_legend(LegendPosition::Hidden)
                .with_animation(false));
    h.frame();
    const auto& g = h.element<PieChartElement>("PieChart").geometry();
    const auto lines = texts_of(h);
    EXPECT_EQ(lines.size(), c.drawn) << c.inner;
    for (const TextLine& line : lines) {
      const Rect& b = line.box;
      // Clamping the centre into the box gives the box's nearest point to it. Corners alone
      // wouldn't do here: a box straight above the centre comes closest along its lower edge,
      // between two corners.
      const float nearest_x = std::clamp(g.centre.x, b.x, b.x + b.width);
      const float nearest_y = std::clamp(g.centre.y, b.y, b.y + b.height);
      EXPECT_GE(std::hypot(nearest_x - g.centre.x, nearest_y - g.centre.y), g.inner_radius) << line.text << " " << c.inner;
    }
  }
}

TEST(PieChart, TheEntrySweepOpensTheSlicesAndThenTheLabels) {
  WidgetHarness h = harness("PieChart { label-color: #ff0000; label-font-size: 10; }");
  h.mount(PieChart({{"A", 1, {}}, {"B", 3, {}}}).with_legend(LegendPosition::Hidden));
  h.frame();
  // Before the first tick the sweep is closed, so there is nothing to fill.
  EXPECT_EQ(h.dump().find("polygon"), std::string::npos);
  tick(h, 0.02f);
  // Slices show from the first step, but the labels wait until the sweep has opened further; after
  // 0.12 s in all, both are there.
  EXPECT_EQ(h.dump().find("text"), std::string::npos);
  EXPECT_NE(h.dump().find("polygon"), std::string::npos);
  tick(h, 0.1f);
  EXPECT_EQ(lines_with(h.dump(), "text").size(), 2u);
  tick(h, 1);
  // The reference stays in use after the update below, which relies on reconcile updating the
  // element in place.
  auto& chart = h.element<PieChartElement>("PieChart");
  EXPECT_EQ(chart.animation().intro_eased, 1);
  // An update neither restarts nor stops the sweep.
  h.tree.reconcile(*h.tree.root(), PieChart({{"A", 1, {}}}).with_animation(false));
  EXPECT_EQ(chart.animation().intro_eased, 1);
}

TEST(PieChart, AShortAnimationDurationCountsAsTenMilliseconds) {
  WidgetHarness h = harness("PieChart { animation-duration: 2ms; }");
  h.mount(PieChart({{"A", 1, {}}}));
  h.frame();
  tick(h, 0.005f);
  // The 2 ms are raised to 10 ms, so 5 ms is half the way. Taken as written, they would have put
  // the progress at 1.
  EXPECT_FLOAT_EQ(h.element<PieChartElement>("PieChart").animation().intro_progress, 0.5f);
}

TEST(PieChart, AnUpdateKeepsPerSliceStateByIndexAndCutsItToTheNewCount) {
  WidgetHarness h = harness();
  h.mount(halves().with_legend(LegendPosition::Bottom));
  h.frame();
  auto& chart = h.element<PieChartElement>("PieChart");
  h.move_to(116 + 60, 116);
  // Hides slice 0 while slice 1 is hovered, so both kinds of state are set before the updates.
  h.press(chart.legend_areas()[0].x + 1, chart.legend_areas()[0].y + 1);
  h.tree.reconcile(*h.tree.root(), halves());
  // A freshly built element would show both slices; the hidden one proves that the flag outlived
  // the update.
  EXPECT_EQ(chart.visible(), (std::vector<bool>{false, true}));

  h.tree.reconcile(*h.tree.root(), PieChart({{"A", 1, {}}}).with_animation(false));
  // Flags, fades, highlights and angles must shrink together, as painting and hover tests match
  // them by index.
  EXPECT_EQ(chart.visible().size(), 1u);
  EXPECT_EQ(chart.animation().visibility.size(), 1u);
  EXPECT_EQ(chart.animation().highlight.size(), 1u);
  EXPECT_EQ(chart.angles().size(), 1u);
  // The hovered index beyond the slices is kept but not drawn.
  EXPECT_EQ(chart.hovered(), 1u);
  // A full second would bring a tooltip to full opacity, so a missing shadow means that none is
  // drawn and not that it is still faint.
  tick(h, 1);
  EXPECT_TRUE(lines_with(h.dump(), "shadow").empty());
}

TEST(PieChart, MeasuresItsRequestWithinTheConstraints) {
  WidgetHarness h = harness("", {400, 250});
  // Center lets the chart choose its own size, so the default of 300 × 300 shows, with the height
  // capped at the 250 available.
  h.mount(containers::Center(PieChart()));
  h.frame();
  const Rect b = h.element<PieChartElement>("PieChart").bounds();
  EXPECT_EQ(b.width, 300);
  EXPECT_EQ(b.height, 250);

  // Built directly, without a tree, to hand measure unbounded constraints.
  PieChartElement chart(PieChart().with_size(SizeSpec::percent(50), SizeSpec::px(120)));
  constexpr float kUnbounded = std::numeric_limits<float>::infinity();
  const auto size = chart.measure({.max_width = kUnbounded, .max_height = kUnbounded});
  // Half of an unbounded width comes to 0, not to infinity and not to the 300 px default, while a
  // size in pixels needs no bound.
  EXPECT_EQ(size.width, 0);
  EXPECT_EQ(size.height, 120);
}

}  // namespace
}  // namespace qelt2::widgets::charts
