/*
 * Pairs SegmentedButton, the description a page builds, with SegmentedButtonElement, which keeps
 * layout and input state for it. The element copies the description on construction and on every
 * update. Measuring fills in the widths that painting and hit testing use, and input leaves
 * through the callback without touching the selection.
 */
#pragma once

// A single choice drawn as one rounded bar of segments; a click on another segment or Left
// and Right while focused reports it, and the bar shows the choice the page passes back.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/press.h"
#include "qelt2/widgets/reported_value.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::text {
class TextMeasurer;
}

namespace qelt2::widgets::input {

// The comparison takes in label and icon, and the element uses it to tell whether an update needs
// a new layout.
struct Segment {
  std::string label;
  std::optional<std::string> icon;
  bool operator==(const Segment&) const = default;
};

class SegmentedButton : public widget::Widget, public widget::WithClasses<SegmentedButton> {
 public:
  // The index is stored unchecked against the number of segments; one past the end simply
  // highlights none.
  SegmentedButton(std::vector<Segment> segments, std::size_t selected)
      : segments(std::move(segments)), selected(selected) {}
  SegmentedButton&& with_on_change(Callback<std::size_t> callback) && {
    on_change = std::move(callback);
    return std::move(*this);
  }
  SegmentedButton&& with_disabled(bool value) && {
    disabled = value;
    return std::move(*this);
  }
  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  std::vector<Segment> segments;
  std::size_t selected = 0;
  Callback<std::size_t> on_change;
  bool disabled = false;
};

class SegmentedButtonElement : public TypedElement<SegmentedButton> {
 public:
  static constexpr std::string_view TYPE_NAME = "SegmentedButton";

  explicit SegmentedButtonElement(const SegmentedButton& widget) { take(widget); }

  void update_from(const SegmentedButton& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  widget::tree::layout::SizeRequest size_request(float available_width, float available_height) const override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  void paint_overlay(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  // The choice the page last passed in, which can lag behind what the callback has been told.
  std::size_t selected() const { return selected_; }
  // In segment order and border included; empty until the element has been measured.
  const std::vector<float>& segment_widths() const { return widths_; }

 private:
  void take(const SegmentedButton& widget);
  void read_style(const zss::ComputedStyle& style) override;
  float font_size() const;
  float label_width(const Segment& segment) const;
  std::optional<std::size_t> segment_at(float x) const;
  void paint_content(render::display_list::DisplayList& list, const Segment& segment, const Rect& rect, Color colour) const;
  void report(std::size_t segment);

  bool disabled_ = false;
  std::vector<Segment> segments_;
  std::size_t selected_ = 0;
  Callback<std::size_t> on_change_;
  std::shared_ptr<text::TextMeasurer> text_measurer_;
  std::vector<float> widths_;
  // Decided in measure and read while painting, so both agree on whether the labels are shown.
  bool icons_only_ = false;
  // Empty while the pointer is outside the bar.
  std::optional<std::size_t> hovered_;
  // The segment the held press went down on.
  std::optional<std::size_t> pressed_;
  // The padding of both sides together, which the style property segment-padding can replace.
  float segment_padding_ = 16;
  // With the default behaviour a click activates on release, which lets a user slide off the
  // segment to call it off.
  PressBehavior press_;
  // Keeps the value last sent to the callback until an update resets it, so repeated keys move on
  // from there.
  ReportedValue<std::size_t> reported_;
};

}  // namespace qelt2::widgets::input
