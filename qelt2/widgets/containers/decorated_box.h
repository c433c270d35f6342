/*
 * The widget is a short-lived description holding the child and a clip flag; mount_children puts
 * the child into the tree, and the element copies just the flag and whether a child exists. What
 * the element draws and measures otherwise comes from its style fields, partly cached by
 * read_style.
 */
#pragma once

// A box with at most one child whose whole look comes from its style: background, borders,
// shadows, glows, effects, outline, opacity, hover transitions, keyframes, cursor, padding
// and size limits.

#include <memory>
#include <string_view>

#include "qelt2/widgets/child_widgets.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::containers {

class DecoratedBox : public widget::Widget {
 public:
  DecoratedBox() = default;
  template <ChildWidget<DecoratedBox> W>
  explicit DecoratedBox(W child) : child_(share_widget(std::move(child))) {}

  // Replaces an earlier child. The result refers to the same object, so a chain that starts on a
  // temporary has to be consumed within its full expression.
  template <class W>
  DecoratedBox&& child(W widget) && {
    child_ = share_widget(std::move(widget));
    return std::move(*this);
  }
  DecoratedBox&& with_clip(bool on) && {
    clip_ = on;
    return std::move(*this);
  }

  std::unique_ptr<widget::Element> build() const override;
  void mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const override {
    widget::mount_widgets(tree, id, children());
  }
  std::vector<const widget::Widget*> children() const override { return widget_pointers(child_); }

  bool has_child() const { return child_ != nullptr; }
  // One of two sources of clipping: the element also clips when the style's overflow is hidden or
  // scroll.
  bool clips() const { return clip_; }

 private:
  WidgetPtr child_;
  bool clip_ = false;
};

class DecoratedBoxElement : public TypedElement<DecoratedBox> {
 public:
  static constexpr std::string_view TYPE_NAME = "DecoratedBox";

  explicit DecoratedBoxElement(const DecoratedBox& widget);

  void update_from(const DecoratedBox& next) override;
  void apply_animation(const zss::ComputedStyle& style, const zss::StyleSheet& sheet) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  void paint_overlay(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  bool is_animating() const override;
  widget::tree::layout::LayoutHint layout_hint() const override;
  widget::tree::layout::SizeRequest size_request(float available_width, float available_height) const override;
  bool clips_children() const override;
  std::array<float, 4> clip_radii() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  const Borders& borders() const { return borders_; }
  // Follows the pointer only while the style has a hover style, so false does not prove that the
  // pointer is outside.
  bool hovered() const { return hovered_; }

 private:
  void read_style(const zss::ComputedStyle& style) override;
  bool has_size_style() const;

  Borders borders_;
  // Left, top, right, bottom.
  std::array<float, 4> padding_{};
  // Handed from paint to paint_overlay, which closes around the children what paint opened before
  // them.
  ChromeScopes scopes_;
  // Lets update_from notice that a child came or went, and lets measure choose the size of an
  // unset axis.
  bool has_child_;
  bool clip_;
  bool hovered_ = false;
};

}  // namespace qelt2::widgets::containers
