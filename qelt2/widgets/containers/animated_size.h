/*
 * AnimatedSize holds the settings and the child; AnimatedSizeElement copies the settings and does
 * the moving. set_content_size records the content's size and starts a tween for an animated side
 * that changed, tick advances the tweens, and measure reports the current size within the
 * constraints. The first content size is taken as it is, since there is nothing to move from.
 */
#pragma once

// Follows the size of its content with an animation: the layout pass hands it the content's
// size, and it reports a size that moves toward it each frame.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "qelt2/animation/easing.h"
#include "qelt2/animation/tween.h"
#include "qelt2/widgets/containers/container_children.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::containers {

// Which sides animate; the other side follows at once.
enum class SizeAxis : std::uint8_t { Horizontal = 0, Vertical = 1, Both = 2 };

class AnimatedSize : public widget::Widget {
 public:
  template <ChildWidget<AnimatedSize> W>
  explicit AnimatedSize(W child) : child_(share_widget(std::move(child))) {}
  // The setters work on a temporary or a moved widget and return that same object, so a chain of
  // calls makes no copies of it.
  AnimatedSize&& with_duration_ms(std::uint32_t v) && { return with(duration_ms_, v); }
  AnimatedSize&& with_clip(bool v) && { return with(clip_, v); }
  AnimatedSize&& with_axis(SizeAxis v) && { return with(axis_, v); }

  std::unique_ptr<widget::Element> build() const override;
  void mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const override { child_.mount(tree, id); }
  std::vector<const widget::Widget*> children() const override { return child_.pointers(); }

  animation::Easing easing_ = animation::Easing{animation::Easing::Kind::EaseOutCubic};
  std::uint32_t duration_ms_ = 200;
  bool clip_ = false;
  SizeAxis axis_ = SizeAxis::Both;

 private:
  template <class T>
  AnimatedSize&& with(T& field, T value) {
    field = value;
    return std::move(*this);
  }
  SingleChild child_;
};

class AnimatedSizeElement : public TypedElement<AnimatedSize> {
 public:
  explicit AnimatedSizeElement(const AnimatedSize& widget) { take(widget); }

  void update_from(const AnimatedSize& next) override;
  Size measure(const Constraints& constraints) override;
  // A change of more than 0.5 on an animated side starts a new tween from the size now shown: if
  // content grows from 100 to 200 and returns to 100 when 150 is shown, the side turns round at
  // 150.
  void set_content_size(float width, float height) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  bool is_animating() const override { return width_tween_ || height_tween_; }
  widget::tree::layout::LayoutHint layout_hint() const override { return widget::tree::layout::hint::AnimatedSize{}; }
  bool clips_children() const override { return clip_; }
  static constexpr std::string_view TYPE_NAME = "AnimatedSize";
  std::string_view type_name() const override { return TYPE_NAME; }

  Size current() const { return current_; }

 private:
  void take(const AnimatedSize& widget);
  std::optional<animation::Tween> tween_to(float from, float to) const;

  // Empty while the side is at rest; tick clears it when the tween ends, which also ends
  // is_animating.
  std::optional<animation::Tween> width_tween_;
  std::optional<animation::Tween> height_tween_;
  // The content's last size, against which the next one is compared; current_ is the size shown
  // and may trail behind it.
  Size content_;
  animation::Easing easing_;
  std::uint32_t duration_ms_ = 0;
  Size current_;
  bool clip_ = false;
  bool initialised_ = false;
  SizeAxis axis_ = SizeAxis::Both;
};

}  // namespace qelt2::widgets::containers
