// The chart's texts: the title above it, the slice labels and the legend row.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "qelt2/core/rect_contains.h"
#include "qelt2/core/saturating.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widgets/charts/legend.h"
#include "qelt2/widgets/charts/pie_chart.h"
#include "qelt2/widgets/charts/shape_mesh.h"
#include "qelt2/widgets/switch_colours.h"

namespace qelt2::widgets::charts {
namespace {

namespace dl = render::display_list;
using widgets::with_alpha;

constexpr float kTitleGrowth = 4;
// The title's box is the font size plus 6 high and its text the font size plus 4, which leaves 2
// to spare.
constexpr float kTitleBoxExtra = 6;
// Labels wait for the sweep to open a little.
constexpr float kLabelsFromEased = 0.1f;
constexpr float kMinVisibility = 0.01f;
constexpr float kMinSweep = 0.01f;
// Both distances count from the outer radius: the leader line spans 16 and ends where the outside
// label begins.
constexpr float kLeaderFrom = 8;
constexpr float kLeaderTo = 24;
constexpr float kInsideFullPie = 0.6f;

// Whether the box lies on the ring (or the disc): white text off the slices could not be read.
bool on_the_ring(const Rect& box, const PieGeometry& g) {
  // Clamping the centre into the box gives the box's nearest point. If the box covers the centre
  // the distance is 0, which a full pie with inner radius 0 accepts and a donut rejects.
  const float nearest_x = std::clamp(g.centre.x, box.x, box.x + box.width);
  const float nearest_y = std::clamp(g.centre.y, box.y, box.y + box.height);
  // On each axis the edge farther from the centre is taken; together they give the farthest
  // corner. If that corner is within the outer radius, the whole box is.
  const float far_x = std::fmax(std::fabs(box.x - g.centre.x), std::fabs(box.x + box.width - g.centre.x));
  const float far_y = std::fmax(std::fabs(box.y - g.centre.y), std::fabs(box.y + box.height - g.centre.y));
  return std::hypot(nearest_x - g.centre.x, nearest_y - g.centre.y) >= g.inner_radius &&
         std::hypot(far_x, far_y) <= g.outer_radius;
}

}  // namespace

void PieChartElement::paint_title(dl::DisplayList& list, const PieGeometry& g) const {
  if (!title_) return;
  const Rect b = bounds();
  const float size = g.font_size + kTitleGrowth;
  const float tw = text_width(*title_, size);
  const Color ink = fields().color.value_or(Color::from_hex("#1e293b"));
  // Centred in the whole box and not between the paddings, so unequal side paddings do not shift
  // the title.
  list.push_text_centered(*title_, {b.x + (b.width - tw) / 2, b.y + g.padding_top, tw, g.font_size + kTitleBoxExtra},
                          ink, size);
}

// One slice label that fits: its text, the middle angle of its slice and its box.
struct PieLabel {
  // The labels get sorted by value, so each carries the index needed to look up its slice's
  // visibility later.
  std::size_t slice = 0;
  std::string text;
  float mid = 0;
  double value = 0;
  Rect box;
};

// Builds a candidate for each slice that is visible and open enough, then places them greedily
// from the largest value down. The result is in that order, not in slice order.
std::vector<PieLabel> PieChartElement::fitting_labels(const PieGeometry& g) const {
  // Percentages refer to the visible slices: with values 1, 1 and 2 and the last one hidden, the
  // first two show 50%. Each is rounded on its own, so three equal slices show 33% and add up to
  // 99.
  const double total = visible_total(values(), visible_);
  const float f = g.font_size;
  std::vector<PieLabel> candidates;
  for (std::size_t i = 0; i < angles_.size() && i < slices_.size(); ++i) {
    // The middle is taken from the opened part of the slice, so a label travels with the sweep
    // during the entry animation.
    const float end = animated_end(angles_[i], animation_.intro_eased);
    if (visibility_of(i) < kMinVisibility || std::fabs(end - angles_[i].start) < kMinSweep) continue;
    const float mid = (angles_[i].start + end) / 2;
    const PieSlice& slice = slices_[i];
    std::string text =
        show_percentages_ && total > 0
            ? fmt::format("{} {}%", slice.label, saturating_cast<std::int32_t>(std::round(slice.value / total * 100)))
            : slice.label;
    const float tw = text_width(text, f);
    Rect box{0, 0, tw, f + 2};
    if (label_position_ == LabelPosition::Outside) {
      const Point end_point = polar(g.centre, mid, g.outer_radius + kLeaderTo);
      // On the right half the text starts at the leader's end, on the left half it ends there, so
      // it always runs away from the pie.
      box.x = std::cos(mid) >= 0 ? end_point.x : end_point.x - tw;
      box.y = end_point.y - f / 2;
    } else {
      // A donut's label sits halfway across the ring: radii 120 and 60 give 90. In a full pie it
      // sits at 0.6 of the radius, here 72.
      const float radius = g.is_donut() ? (g.outer_radius + g.inner_radius) / 2 : kInsideFullPie * g.outer_radius;
      const Point at = polar(g.centre, mid, radius);
      box.x = at.x - tw / 2;
      box.y = at.y - f / 2;
    }
    candidates.push_back({i, std::move(text), mid, slice.value, box});
  }
  // The largest slices are labelled first; a label that would cover another, leave the box or,
  // inside, leave the ring is left to the legend and the tooltip.
  std::ranges::stable_sort(candidates, std::ranges::greater{}, &PieLabel::value);
  std::vector<PieLabel> placed;
  for (PieLabel& label : candidates) {
    // Only labels already placed can block this one; a rejected larger label leaves its space to
    // smaller ones.
    const bool free = std::ranges::none_of(placed, [&](const PieLabel& p) { return overlaps(p.box, label.box); });
    const bool fits = label_position_ == LabelPosition::Outside ? encloses(bounds(), label.box) : on_the_ring(label.box, g);
    if (free && fits) placed.push_back(std::move(label));
  }
  return placed;
}

void PieChartElement::paint_labels(dl::DisplayList& list, const PieGeometry& g) const {
  // This return has to come before `push_clip`, so that each pushed clip meets its `pop_clip` at
  // the end.
  if (label_position_ == LabelPosition::Hidden || !(animation_.intro_eased > kLabelsFromEased)) return;
  list.push_clip(bounds());
  const Color ink = label_colour();
  for (const PieLabel& label : fitting_labels(g)) {
    const float visibility = visibility_of(label.slice);
    if (label_position_ == LabelPosition::Outside) {
      // A mesh per label, flushed at once, puts each leader line in the list just before its own
      // text.
      ShapeMesh leader;
      leader.add_polyline({polar(g.centre, label.mid, g.outer_radius + kLeaderFrom),
                           polar(g.centre, label.mid, g.outer_radius + kLeaderTo)},
                          with_alpha(ink, 0.5f * visibility), 1);
      leader.flush(list);
      list.push_text(label.text, label.box, with_alpha(ink, visibility), g.font_size);
    } else {
      // White is readable here because `fitting_labels` has kept only boxes that lie wholly on the
      // ring.
      list.push_text_centered(label.text, label.box, Color{1, 1, 1, visibility}, g.font_size);
    }
  }
  list.pop_clip();
}

void PieChartElement::paint_legend_row(dl::DisplayList& list, const PieGeometry& g) {
  // Cleared before the early return, so a hidden or empty legend leaves no areas from the previous
  // paint.
  legend_areas_.clear();
  if (legend_position_ == LegendPosition::Hidden || slices_.empty()) return;
  const Rect b = bounds();
  const float row = g.legend_height;
  // The positions without a row of their own draw on the bottom padding's edge.
  Rect rect{b.x + g.padding_left, b.y + b.height - g.padding_bottom, g.content_width, 0};
  if (legend_position_ == LegendPosition::Top) {
    // The row sits directly below the title; without a title that height is 0 and it starts at the
    // top padding.
    rect.y = b.y + g.padding_top + g.title_height;
    rect.height = row;
  } else if (legend_position_ == LegendPosition::Bottom) {
    // The rectangle starts at the bottom padding's edge, so it moves up by its own height to end
    // there.
    rect.y -= row;
    rect.height = row;
  }
  std::vector<LegendItem> items;
  items.reserve(slices_.size());
  // Hidden slices keep their entry and pass on their visibility, so item and slice indices stay
  // equal.
  for (std::size_t i = 0; i < slices_.size(); ++i) {
    items.push_back({slices_[i].label, slice_colour(i), visibility_of(i)});
  }
  legend_areas_ = paint_legend(list, rect, items, {g.font_size, label_colour(), measurer_});
}

}  // namespace qelt2::widgets::charts
