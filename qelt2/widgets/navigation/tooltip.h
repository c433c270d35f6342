#pragma once

// Wraps one anchor and, once the pointer has rested over it for a delay, shows a bubble beside
// it: lines of text drawn by the tooltip, or a content widget laid out by the tree. The bubble
// hides as soon as the pointer leaves; the tooltip never handles input itself.

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/child_widgets.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::text {
class TextMeasurer;
}

namespace qelt2::widgets::navigation {

enum class TooltipPosition : std::uint8_t { Bottom = 0, Top = 1, Left = 2, Right = 3 };

// The bubble's text, or the widget shown in it.
using TooltipContent = std::variant<std::string, WidgetPtr>;

class Tooltip : public widget::Widget, public widget::WithClasses<Tooltip>, public BuilderFields<Tooltip> {
 public:
  template <class W>
  Tooltip(std::string text, W anchor) : content(std::move(text)), anchor(share_widget(std::move(anchor))) {}
  template <class C, class W>
  Tooltip(C content_widget, W anchor)
    requires std::derived_from<std::decay_t<C>, widget::Widget> || std::same_as<C, WidgetPtr>
      : content(share_widget(std::move(content_widget))), anchor(share_widget(std::move(anchor))) {}

  Tooltip&& with_delay_ms(std::uint32_t ms) && { return set(delay_ms, ms); }
  Tooltip&& with_max_width(float width) && { return set(max_width, width); }
  Tooltip&& with_position(TooltipPosition side) && { return set(position, side); }

  std::unique_ptr<widget::Element> build() const override;
  void mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const override {
    widget::mount_widgets(tree, id, children());
  }
  std::vector<const widget::Widget*> children() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  TooltipContent content;
  WidgetPtr anchor;
  std::uint32_t delay_ms = 500;
  float max_width = 300;
  TooltipPosition position = TooltipPosition::Bottom;
};

class TooltipElement : public TypedElement<Tooltip> {
 public:
  static constexpr std::string_view TYPE_NAME = "Tooltip";

  explicit TooltipElement(const Tooltip& widget);

  void update_from(const Tooltip& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  Size measure(const Constraints& constraints) override;
  widget::tree::layout::LayoutHint layout_hint() const override;
  widget::tree::layout::SizeRequest size_request(float available_width, float available_height) const override;
  std::size_t max_visible_children() const override;
  bool wants_viewport_size() const override { return custom_; }
  void set_content_size(float width, float height) override { content_size_ = {width, height}; }
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  void paint_overlay(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  bool is_animating() const override { return waiting(); }
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  bool shown() const { return shown_; }
  // Where the bubble is drawn, in the coordinates of the bounds.
  Rect bubble_rect() const;

 private:
  struct Insets {
    float left, top, right, bottom;
  };

  void take(const Tooltip& widget);
  bool waiting() const { return hovered_ && !shown_; }
  Insets insets() const;
  float max_bubble_width() const;
  std::optional<float> max_bubble_height() const;
  float font_size() const;
  float line_width(std::string_view line) const;
  std::vector<std::size_t> line_rows(std::span<const std::string_view> lines, float width) const;
  Rect text_bubble() const;
  Rect widget_bubble() const;
  void paint_bubble(render::display_list::DisplayList& list, const Rect& bubble) const;
  void paint_lines(render::display_list::DisplayList& list, const Rect& bubble) const;

  std::string text_;
  bool custom_ = false;
  std::uint32_t delay_ms_ = 0;
  float max_width_ = 0;
  TooltipPosition position_ = TooltipPosition::Bottom;
  bool hovered_ = false;
  bool shown_ = false;
  bool registered_ = false;
  // A widget bubble's layer and clip stay open over the content until the overlay paint.
  bool bubble_open_ = false;
  std::chrono::nanoseconds elapsed_{};
  Size content_size_{};
  std::shared_ptr<text::TextMeasurer> text_measurer_;
};

}  // namespace qelt2::widgets::navigation
