#pragma once

// A pie or donut chart of labelled values, with an optional title, slice labels, a legend
// whose items hide and show their slices, an entry sweep, hover emphasis and a tooltip.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/core/color.h"
#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/charts/animation.h"
#include "qelt2/widgets/charts/pie_geometry.h"
#include "qelt2/widgets/part_press.h"
#include "qelt2/widgets/size_request.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::text {
class TextMeasurer;
}

namespace qelt2::widgets::charts {

struct PieLabel;

struct PieSlice {
  std::string label;
  double value = 0;  // negative counts as 0
  std::optional<Color> color{};  // the palette's colour of the slice's index when absent
  bool operator==(const PieSlice&) const = default;
};

enum class LabelPosition : std::uint8_t { Inside = 0, Outside = 1, Hidden = 2 };
// Other values reserve no legend row and draw the legend on the bottom padding's edge.
enum class LegendPosition : std::uint8_t { Top = 0, Bottom = 1, Hidden = 4 };

class PieChart : public widget::Widget, public BuilderFields<PieChart>, public widget::WithClasses<PieChart> {
 public:
  explicit PieChart(std::vector<PieSlice> slices = {}) : slices(std::move(slices)) {}
  PieChart&& with_title(std::string text) && { return set(title, std::optional(std::move(text))); }
  PieChart&& with_size(SizeSpec w, SizeSpec h) && {
    width = w;
    return set(height, h);
  }
  PieChart&& with_inner_radius(float ratio) && { return set(inner_radius, ratio); }
  PieChart&& with_start_angle(float degrees) && { return set(start_angle, degrees); }
  PieChart&& with_tooltip(bool on) && { return set(show_tooltip, on); }
  PieChart&& with_percentages(bool on) && { return set(show_percentages, on); }
  PieChart&& with_animation(bool on) && { return set(animate, on); }
  PieChart&& with_labels(LabelPosition position) && { return set(label_position, position); }
  PieChart&& with_legend(LegendPosition position) && { return set(legend_position, position); }
  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  std::vector<PieSlice> slices;
  std::optional<std::string> title;
  SizeSpec width{};
  SizeSpec height{};
  float inner_radius = 0;  // of the outer radius
  float start_angle = 90;  // degrees, counter-clockwise from the right
  bool show_tooltip = true;
  bool show_percentages = true;
  bool animate = true;
  LabelPosition label_position = LabelPosition::Inside;
  LegendPosition legend_position = LegendPosition::Bottom;
};

class PieChartElement : public TypedElement<PieChart> {
 public:
  static constexpr std::string_view TYPE_NAME = "PieChart";

  explicit PieChartElement(const PieChart& widget);

  void update_from(const PieChart& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  // Frames keep coming until the sweep, the fades and the hover emphasis have come to rest.
  bool wants_frames() const override { return !settled_; }
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  PieGeometry geometry() const;
  const std::vector<SliceAngles>& angles() const { return angles_; }
  const PieAnimation& animation() const { return animation_; }
  const std::vector<bool>& visible() const { return visible_; }
  std::optional<std::size_t> hovered() const { return hovered_; }
  const std::vector<Rect>& legend_areas() const { return legend_areas_; }

 private:
  void read_style(const zss::ComputedStyle& style) override;
  void take(const PieChart& widget);
  void compute_angles();
  std::vector<double> values() const;
  Color slice_colour(std::size_t i) const;
  float visibility_of(std::size_t i) const;
  float text_width(std::string_view text, float size) const;
  Color label_colour() const;
  bool on_pointer_move(Point p);
  // A left press on a legend item hides or shows its slice.
  bool on_press(const widget::InputEvent& event, widget::EventCtx& ctx);
  void paint_slices(render::display_list::DisplayList& list, const PieGeometry& g) const;
  void paint_title(render::display_list::DisplayList& list, const PieGeometry& g) const;
  // The slice labels that fit in the box without covering one another.
  std::vector<PieLabel> fitting_labels(const PieGeometry& g) const;
  void paint_labels(render::display_list::DisplayList& list, const PieGeometry& g) const;
  void paint_legend_row(render::display_list::DisplayList& list, const PieGeometry& g);
  void paint_tooltip(render::display_list::DisplayList& list) const;

  std::vector<PieSlice> slices_;
  std::vector<Color> colours_;
  std::vector<SliceAngles> angles_;
  std::vector<bool> visible_;
  PieAnimation animation_;
  std::optional<std::size_t> hovered_;
  bool settled_ = false;
  std::vector<Rect> legend_areas_;
  PartPress legend_press_{ActivateOn::Press};
  std::optional<Point> pointer_;
  std::optional<std::string> title_;
  SizeSpec width_;
  SizeSpec height_;
  float inner_ratio_ = 0;
  float start_angle_ = 0;  // radians
  bool show_tooltip_ = true;
  bool show_percentages_ = true;
  bool animate_ = true;
  LabelPosition label_position_ = LabelPosition::Inside;
  LegendPosition legend_position_ = LegendPosition::Bottom;
  std::optional<Color> label_colour_;
  std::optional<float> label_font_size_;
  std::shared_ptr<text::TextMeasurer> measurer_;
};

}  // namespace qelt2::widgets::charts
