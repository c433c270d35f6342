/*
 * Builds, lays out, paints and animates a pie or donut chart, and answers the pointer. The slices'
 * values and visibility flags give the angles, which painting and hover tests share, and each of
 * these asks for the geometry afresh from the current bounds. Events change the hover or the flags
 * and clear settled_, which keeps frames coming; tick then moves the animation towards that state
 * until nothing moves. Colours, flags, angles and animation values are matched by slice index, so
 * a change in the number of slices must resize them together. Angles are first computed in
 * measure, which therefore has to run before the first paint.
 */
#include "qelt2/widgets/charts/pie_chart.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "qelt2/core/number_format.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/charts/shape_mesh.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/label_width.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::charts {
namespace {

namespace dl = render::display_list;
using widgets::with_alpha;

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kAutoSide = 300;
constexpr float kDefaultPadding = 16;
constexpr float kDefaultFontSize = 11;
constexpr float kMinDuration = 0.01f;  // seconds
constexpr float kFeather = 1;
constexpr float kExplode = 10;
// In radians, about 2°. At a radius of 90 px a straight segment strays from the true arc by less
// than 0.02 px.
constexpr float kSegmentAngle = 0.035f;
constexpr float kMinVisibility = 0.01f;
constexpr float kMinSweep = 0.001f;

constexpr std::string_view kPalette[] = {"#5470c6", "#91cc75", "#fac858", "#ee6666", "#73c0de",
                                         "#3ba272", "#fc8452", "#9a60b4", "#ea7ccc", "#48b8d0"};

std::vector<Color> resolve_colours(const std::vector<PieSlice>& slices) {
  std::vector<Color> colours;
  colours.reserve(slices.size());
  for (std::size_t i = 0; i < slices.size(); ++i) {
    // The palette repeats: with ten colours, slice 10 gets the colour of slice 0 again.
    colours.push_back(slices[i].color.value_or(Color::from_hex(kPalette[i % std::size(kPalette)])));
  }
  return colours;
}

bool has_legend_row(LegendPosition position) {
  return position == LegendPosition::Top || position == LegendPosition::Bottom;
}

}  // namespace

std::unique_ptr<widget::Element> PieChart::build() const { return std::make_unique<PieChartElement>(*this); }

PieChartElement::PieChartElement(const PieChart& widget) {
  take(widget);
  visible_.assign(slices_.size(), true);
  animation_.resize(slices_.size());
  // The sweep starts closed here, so a frame painted before the first tick shows no slices instead
  // of flashing the full pie. The clock itself is started in tick.
  if (animate_) {
    animation_.intro_progress = 0;
    animation_.intro_eased = 0;
  }
}

void PieChartElement::take(const PieChart& widget) {
  slices_ = widget.slices;
  colours_ = resolve_colours(slices_);
  title_ = widget.title;
  width_ = widget.width;
  height_ = widget.height;
  inner_ratio_ = widget.inner_radius;
  start_angle_ = widget.start_angle * kDegreesToRadians;
  show_tooltip_ = widget.show_tooltip;
  show_percentages_ = widget.show_percentages;
  animate_ = widget.animate;
  label_position_ = widget.label_position;
  legend_position_ = widget.legend_position;
}

// The hover, the animation and the legend areas live on; the per-slice state keeps its entries.
void PieChartElement::update_from(const PieChart& chart) {
  // The slices, labels and legend are laid out inside the bounds at paint.
  const bool resized = chart.width != width_ || chart.height != height_;
  // Overwrites width_ and height_, so the size comparison above has to come first.
  take(chart);
  // Asks for frames again, as the new flags or colours may leave the fades short of their targets;
  // the next tick settles the chart if nothing moves.
  settled_ = false;
  // Slices added by the update start visible, while those already there keep what the user chose.
  // This must precede compute_angles, which reads values and flags side by side.
  visible_.resize(slices_.size(), true);
  animation_.resize(slices_.size());
  compute_angles();
  mark_updated(resized);
}

void PieChartElement::attach(widget::tree::WidgetTree& tree) {
  // A tree without a measurer leaves the current one in place; with none at all, widths are
  // estimated per character in text_width.
  if (tree.services().text_measurer) measurer_ = tree.services().text_measurer;
}

void PieChartElement::read_style(const zss::ComputedStyle& style) {
  if (const zss::StyleValue* value = style.get("label-color")) {
    if (const auto* c = value->get_if<zss::StyleValue::Color>()) label_colour_ = srgb_to_linear(c->rgba);
  }
  if (const auto size = style.number_or_px("label-font-size")) label_font_size_ = *size;
  // Style durations are in milliseconds, the animation's in seconds. The floor keeps the duration
  // above zero: 2 ms counts as 0.01 s.
  if (const auto ms = style.animation_duration()) {
    animation_.intro_duration = std::max(static_cast<float>(*ms) / 1000.0f, kMinDuration);
  }
}

std::vector<double> PieChartElement::values() const {
  std::vector<double> out;
  out.reserve(slices_.size());
  for (const PieSlice& slice : slices_) out.push_back(slice.value);
  return out;
}

// Must be called after any change to the values, the flags or the start angle, because painting
// and hover tests read the stored angles_ and don't derive them again.
void PieChartElement::compute_angles() { angles_ = compute_slice_angles(values(), visible_, start_angle_); }

// A width or height from the style wins over the builder's. A size that doesn't resolve falls back
// to 300 px, and the result is capped by the constraint: with 400 × 250 available, a chart without
// a requested size becomes 300 × 250.
widget::Element::Size PieChartElement::measure(const Constraints& c) {
  const SizeSpec w = fields().width ? SizeSpec::from_style(*fields().width) : width_;
  const SizeSpec h = fields().height ? SizeSpec::from_style(*fields().height) : height_;
  const Size size = store_size({at_most(resolve_size(w, c.max_width).value_or(kAutoSide), c.max_width),
                                at_most(resolve_size(h, c.max_height).value_or(kAutoSide), c.max_height)});
  compute_angles();
  return size;
}

PieGeometry PieChartElement::geometry() const {
  const zss::StyleFields& f = fields();
  PieLayoutInputs in;
  // The padding order is left, right, top, bottom.
  in.padding[0] = f.padding_left.value_or(kDefaultPadding);
  in.padding[1] = f.padding_right.value_or(kDefaultPadding);
  in.padding[2] = f.padding_top.value_or(kDefaultPadding);
  in.padding[3] = f.padding_bottom.value_or(kDefaultPadding);
  in.font_size = label_font_size_.value_or(kDefaultFontSize);
  in.has_title = title_.has_value();
  in.has_legend_row = has_legend_row(legend_position_);
  in.labels_outside = label_position_ == LabelPosition::Outside;
  in.inner_ratio = inner_ratio_;
  return pie_geometry(bounds(), in);
}

Color PieChartElement::slice_colour(std::size_t i) const {
  // The grey stands in for an index beyond the slices.
  return i < colours_.size() ? colours_[i] : Color::from_hex("#888888");
}

float PieChartElement::visibility_of(std::size_t i) const {
  return i < animation_.visibility.size() ? animation_.visibility[i] : 1.0f;
}

float PieChartElement::text_width(std::string_view text, float size) const {
  return widgets::label_width(measurer_, text, {.size = size}, 0.6f);
}

// The label-color property comes first, then the text colour at 0.6 opacity, then a fixed slate.
Color PieChartElement::label_colour() const {
  if (label_colour_) return *label_colour_;
  if (fields().color) return with_alpha(*fields().color, 0.6f);
  return Color::from_hex("#64748b");
}

// Later calls draw over earlier ones: the labels lie on the slices and the tooltip covers the
// whole chart. The chrome overlay comes last and takes the scopes that paint_chrome returned.
void PieChartElement::paint(dl::DisplayList& list, const Rect&) {
  const Rect b = bounds();
  const ChromeScopes scopes = paint_chrome(list, b, fields(), {}, {});
  const PieGeometry g = geometry();
  paint_title(list, g);
  paint_slices(list, g);
  paint_labels(list, g);
  paint_legend_row(list, g);
  paint_tooltip(list);
  paint_chrome_overlay(list, b, fields(), {}, {}, scopes);
}

// Collects the slices in one mesh, so they reach the list together in a single flush. Each slice
// is cut into thin quads for a donut or triangles for a pie.
void PieChartElement::paint_slices(dl::DisplayList& list, const PieGeometry& g) const {
  ShapeMesh mesh(kFeather);
  // The slices share at most the full turn: one segment per kSegmentAngle, two at least each.
  if (!angles_.empty()) {
    mesh.reserve_polygons_aa(static_cast<std::size_t>(FULL_TURN / kSegmentAngle) + 2 * angles_.size(),
                             g.is_donut() ? 4 : 3);
  }
  const float eased = animation_.intro_eased;
  for (std::size_t i = 0; i < angles_.size(); ++i) {
    const float visibility = visibility_of(i);
    if (visibility < kMinVisibility) continue;
    const float s = angles_[i].start;
    // During the sweep the end moves while the start stays put. Slices too thin to see are
    // skipped, which also leaves out those without a share.
    const float sweep = animated_end(angles_[i], eased) - s;
    if (std::fabs(sweep) < kMinSweep) continue;
    const float highlight = i < animation_.highlight.size() ? animation_.highlight[i] : 0.0f;
    const float mid = s + sweep / 2;
    // Hover emphasis shifts the slice's own centre along its middle angle, up to 10 px at full
    // highlight, so its shape stays the same.
    const Point centre = polar(g.centre, mid, kExplode * highlight);
    mesh.set_fill(with_alpha(slice_colour(i), visibility));
    // A half turn gives 3.1416 / 0.035 = 89.8, cut to 89 segments. The minimum of two matches the
    // extra two per slice in the reservation above.
    const int segments = std::max(static_cast<int>(std::fabs(sweep) / kSegmentAngle), 2);
    for (int k = 0; k < segments; ++k) {
      const float a0 = s + static_cast<float>(k) / static_cast<float>(segments) * sweep;
      // The end of segment k is computed by the same expression as the start of segment k + 1, so
      // their corners coincide exactly.
      const float a1 = s + static_cast<float>(k + 1) / static_cast<float>(segments) * sweep;
      if (g.is_donut()) {
        const std::array<Point, 4> quad{polar(centre, a0, g.outer_radius), polar(centre, a1, g.outer_radius),
                                        polar(centre, a1, g.inner_radius), polar(centre, a0, g.inner_radius)};
        mesh.fill_polygon_aa(quad);
      } else {
        const std::array<Point, 3> triangle{centre, polar(centre, a1, g.outer_radius),
                                            polar(centre, a0, g.outer_radius)};
        mesh.fill_polygon_aa(triangle);
      }
    }
  }
  mesh.flush(list);
}

bool PieChartElement::tick(std::chrono::nanoseconds elapsed) {
  const float dt = std::chrono::duration<float>(elapsed).count();
  // Starting at the first tick, not at construction, keeps the time before it out of the sweep.
  if (animate_ && !animation_.intro_started) animation_.start_intro();
  bool moved = animation_.advance(dt, visible_, hovered_.has_value());
  // Called on its own and not behind a short-circuiting "moved ||", which would hold the highlight
  // still while the fades run.
  if (animation_.advance_highlight(dt, hovered_)) {
    compute_angles();
    moved = true;
  }
  settled_ = !moved;
  return moved;
}

bool PieChartElement::handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) {
  bool handled = false;
  if (const auto* move = std::get_if<widget::InputEvent::MouseMove>(&event.kind)) {
    const auto before = hovered_;
    handled = on_pointer_move(move->position);
    // Moves that stay on the same slice ask for no repaint here; entering, leaving or changing a
    // slice does.
    if (hovered_ != before) {
      settled_ = false;
      ctx.dirty |= widget::DIRTY_PAINT;
    }
  } else if (event.as<widget::InputEvent::MouseUp>()) {
    // The release goes to the same press tracker as the press, so that it sees both halves of a
    // click.
    handled = legend_press_.handle(event, legend_areas_, ctx).press.handled;
  } else if (event.as<widget::InputEvent::MouseDown>()) {
    handled = on_press(event, ctx);
    if (handled) {
      settled_ = false;
      ctx.dirty |= widget::DIRTY_PAINT;
    }
  }
  return handled;
}

// Returns true anywhere inside the chart's box, even in the hole or a corner, where nothing is
// hovered; false only outside it.
bool PieChartElement::on_pointer_move(Point p) {
  pointer_ = p;
  if (!hit_test(p.x, p.y)) {
    hovered_.reset();
    return false;
  }
  const PieGeometry g = geometry();
  const float dx = p.x - g.centre.x;
  const float dy = p.y - g.centre.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  hovered_.reset();
  // Both circles belong to the ring. Without a hole the inner radius is 0, and the centre point
  // counts too.
  if (distance >= g.inner_radius && distance <= g.outer_radius) {
    // Screen y grows downwards while angles run counter-clockwise, hence -dy. A negative result is
    // moved into the range from 0 to a full turn: a point straight below the centre gives -90°,
    // which becomes 270°.
    float angle = std::atan2(-dy, dx);
    if (angle < 0) angle += FULL_TURN;
    hovered_ = slice_at_angle(angles_, visible_, animation_.intro_eased, angle);
  }
  return true;
}

bool PieChartElement::on_press(const widget::InputEvent& event, widget::EventCtx& ctx) {
  const Point p = event.as<widget::InputEvent::MouseDown>()->position;
  if (!hit_test(p.x, p.y)) return false;
  const std::optional<std::size_t> slice = legend_press_.handle(event, legend_areas_, ctx).part;
  if (!slice) return false;
  // The areas date from an earlier paint, and an update may have cut the slices since, so the
  // index is checked.
  if (*slice < visible_.size()) visible_[*slice] = !visible_[*slice];
  // The remaining slices take over the full turn at once; visibility and legend fade over the
  // following ticks.
  compute_angles();
  return true;
}

// Describes the data and not the picture: slices hidden through the legend still count in the
// number, the total and the largest.
std::optional<widget::A11yInfo> PieChartElement::accessibility() const {
  widget::A11yInfo info;
  info.role = widget::A11yRole::Group;
  if (slices_.empty()) {
    info.name = "Pie chart (empty)";
    return info;
  }
  double total = 0;
  std::size_t largest = 0;
  for (std::size_t i = 0; i < slices_.size(); ++i) {
    // Negative values add nothing, and fmax turns a NaN into 0 too.
    total += std::fmax(slices_[i].value, 0.0);
    // The strict comparison lets the first of equal slices win.
    if (slices_[i].value > slices_[largest].value) largest = i;
  }
  // Nothing to share gives 0 %, not a quotient of zeros.
  const double share = total > 0 ? slices_[largest].value / total * 100 : 0.0;
  info.name = fmt::format("Pie chart: {} slices, largest: {} ({}%)", slices_.size(), slices_[largest].label,
                          fixed_f64(share, 0));
  return info;
}

}  // namespace qelt2::widgets::charts
