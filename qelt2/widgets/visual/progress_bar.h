#pragma once

// A horizontal pill: a track and a fill proportional to a value, or a sliding segment while the
// amount is unknown; optionally the percentage above it.

#include <memory>
#include <string_view>

#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::visual {

class ProgressBar : public widget::Widget {
 public:
  explicit ProgressBar(float value = 0) : value(value) {}
  ProgressBar&& with_indeterminate(bool on) && {
    indeterminate = on;
    return std::move(*this);
  }
  ProgressBar&& with_label(bool on) && {
    show_label = on;
    return std::move(*this);
  }
  std::unique_ptr<widget::Element> build() const override;

  float value;
  bool indeterminate = false;
  bool show_label = false;
};

class ProgressBarElement : public TypedElement<ProgressBar> {
 public:
  static constexpr std::string_view TYPE_NAME = "ProgressBar";

  explicit ProgressBarElement(const ProgressBar& widget);

  void update_from(const ProgressBar& next) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  bool is_animating() const override { return indeterminate_; }
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  float phase() const { return phase_; }

 private:
  float value_;
  float phase_ = 0;
  bool indeterminate_;
  bool show_label_;
  // Set by each paint and consumed by the next tick: a bar that is not painted (hidden,
  // scrolled out) slides on without asking for frames.
  bool painted_ = false;
};

}  // namespace qelt2::widgets::visual
