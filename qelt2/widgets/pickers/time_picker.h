#pragma once

// A one-line time-of-day field that opens a popup of an hour and a minute column (up arrow,
// number, down arrow; numbers wrap, held arrows repeat, a click on a number types it) and an
// "OK" button that confirms the choice through the change callback.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/widget/class_list.h"
#include "qelt2/widget/key.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/line_edit.h"
#include "qelt2/widgets/part_press.h"
#include "qelt2/widgets/part_style.h"
#include "qelt2/widgets/press.h"
#include "qelt2/widgets/pickers/hold_repeat.h"
#include "qelt2/widgets/pickers/picker_width.h"
#include "qelt2/widgets/pickers/time_of_day.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::pickers {

class TimePicker : public widget::Widget, public BuilderFields<TimePicker>, public widget::WithClasses<TimePicker> {
 public:
  TimePicker() = default;
  TimePicker&& with_placeholder(std::string text) && { return set(placeholder, std::move(text)); }
  TimePicker&& with_width(PickerWidth setting) && { return set(width, setting); }
  TimePicker&& with_on_change(Callback<PickerTime> callback) && { return set(on_change, std::move(callback)); }
  TimePicker&& with_selected(std::optional<PickerTime> time) && { return set(selected, time); }
  TimePicker&& with_use_24h(bool on) && { return set(use_24h, on); }
  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  std::string placeholder;
  PickerWidth width;
  Callback<PickerTime> on_change;
  std::optional<PickerTime> selected;
  bool use_24h = false;
};

// The parts of the open popup that react to the pointer.
enum class TimePart : std::uint8_t { None = 0, HourUp, HourDown, MinuteUp, MinuteDown, Ok };
enum class TimeColumn : std::uint8_t { Hour = 0, Minute = 1 };

class TimePickerElement : public TypedElement<TimePicker> {
 public:
  static constexpr std::string_view TYPE_NAME = "TimePicker";

  explicit TimePickerElement(const TimePicker& widget);

  void update_from(const TimePicker& next) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  bool is_animating() const override { return held_ != TimePart::None || typing_.has_value(); }
  // A field that takes the focus, so that typed digits reach its columns.
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  bool is_open() const { return open_; }
  bool opens_above() const { return opens_above_; }
  std::optional<PickerTime> selected() const { return selected_; }
  PickerTime edit_time() const { return edit_; }
  const std::string& typed_text() const { return typed_.text; }
  Rect popup_rect() const;
  // The rectangle of an arrow or of the "OK" button.
  Rect part_rect(TimePart part) const;
  Rect number_box(TimeColumn column) const;
  Rect meridiem_box() const;

 private:
  void take(const TimePicker& widget);
  void read_style(const zss::ComputedStyle& style) override;
  Size popup_size() const;
  float column_x(TimeColumn column) const;
  float content_top() const;
  // The arrows and OK, in the order of their parts.
  std::vector<Rect> part_rects() const;
  TimePart part_at(Point p) const;
  std::optional<TimeColumn> number_at(Point p) const;
  void step(TimePart arrow);
  void start_typing(TimeColumn column);
  void commit();
  void close(widget::EventCtx& ctx);
  bool handle_move(Point p, widget::EventCtx& ctx);
  void toggle(widget::EventCtx& ctx);
  bool handle_press(const widget::InputEvent& event, widget::EventCtx& ctx);
  void press_in_popup(const widget::InputEvent& event, widget::EventCtx& ctx);
  bool handle_key(widget::KeyCode key, widget::EventCtx& ctx);
  bool handle_text(const widget::InputEvent& event, widget::EventCtx& ctx);

  std::string placeholder_;
  PickerWidth width_;
  Callback<PickerTime> on_change_;
  std::optional<PickerTime> selected_;
  bool use_24h_ = false;
  LineEdit typed_;
  PickerTime edit_{12, 0};
  HoldRepeat repeat_;
  float blink_timer_ = 0;
  widgets::PressBehavior press_{widgets::ActivateOn::Press};
  // The arrows step as the button goes down and repeat while it is held.
  widgets::PartPress popup_press_{widgets::ActivateOn::Press};
  bool open_ = false;
  bool opens_above_ = false;
  std::optional<TimeColumn> typing_;
  TimePart hovered_ = TimePart::None;
  TimePart held_ = TimePart::None;
  PartStyle arrow_style_;
  PartStyle number_style_;
  PartStyle typed_number_style_;
  PartStyle ok_style_;
};

}  // namespace qelt2::widgets::pickers
