#pragma once

// A one-line number field between a minus and a plus button: the buttons (held, they repeat),
// the arrow keys while focused and an inline editor change the value within its bounds.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "qelt2/widget/class_list.h"
#include "qelt2/widget/key.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/line_edit.h"
#include "qelt2/widgets/part_press.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::input {

struct SpinWidth {
  enum class Kind : std::uint32_t { Pixels = 0, Percent = 1, Auto = 2 };
  Kind kind = Kind::Auto;
  float value = 0;
  bool operator==(const SpinWidth&) const = default;
};

class SpinBox : public widget::Widget, public widget::WithClasses<SpinBox> {
 public:
  // `min` must not exceed `max` and neither may be NaN.
  SpinBox(double value, double min, double max, double step) : value(value), min(min), max(max), step(step) {}
  SpinBox&& with_width(SpinWidth setting) && { return set(width, setting); }
  SpinBox&& with_on_change(Callback<double> callback) && { return set(on_change, std::move(callback)); }
  SpinBox&& with_disabled(bool on) && { return set(disabled, on); }
  SpinBox&& with_decimals(std::uint8_t digits) && { return set(decimals, digits); }
  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  SpinWidth width;
  double value = 0;
  double min = 0;
  double max = 0;
  double step = 1;
  Callback<double> on_change;
  bool disabled = false;
  std::uint8_t decimals = 0;

 private:
  template <class T>
  SpinBox&& set(T& field, T v) {
    field = std::move(v);
    return std::move(*this);
  }
};

class SpinBoxElement : public TypedElement<SpinBox> {
 public:
  static constexpr std::string_view TYPE_NAME = "SpinBox";

  explicit SpinBoxElement(const SpinBox& widget);

  void update_from(const SpinBox& next) override;
  widget::tree::layout::SizeRequest size_request(float available_width, float available_height) const override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  bool is_animating() const override { return editing_ || repeat_active_; }
  std::optional<widget::A11yInfo> accessibility() const override;
  // A press into the number edits it: the focus comes along, so Tab goes on from this box.
  bool takes_focus_on_press() const override { return true; }
  std::string_view type_name() const override { return TYPE_NAME; }

  double value() const { return value_; }
  bool editing() const { return editing_; }
  const std::string& edit_text() const { return edit_.text; }

 private:
  struct Areas {
    Rect minus;
    Rect plus;
    Rect number;
  };
  void take(const SpinBox& widget);
  Areas areas() const;
  float button_width() const;
  std::string formatted() const;
  // Clamps into the bounds; stores and reports only a change above the float epsilon.
  void set_value(double x);
  void start_editing();
  void commit();
  void press_step(bool plus);
  std::array<Rect, 2> button_rects() const;
  bool handle_pointer(const widget::InputEvent& event, widget::EventCtx& ctx);
  bool handle_edit_key(widget::KeyCode key);
  // A typed character, while the number is typed.
  bool handle_text(const widget::InputEvent& event);

  SpinWidth width_;
  double value_ = 0;
  double min_ = 0;
  double max_ = 0;
  double step_ = 1;
  Callback<double> on_change_;
  bool disabled_ = false;
  std::uint8_t decimals_ = 0;
  LineEdit edit_;
  // The minus and the plus button.
  PartPress buttons_{ActivateOn::Press};
  std::chrono::nanoseconds repeat_timer_{0};
  float blink_timer_ = 0;
  std::int8_t repeat_direction_ = 1;
  bool repeat_active_ = false;
  bool repeating_ = false;
  bool editing_ = false;
  bool focused_ = false;
};

}  // namespace qelt2::widgets::input
