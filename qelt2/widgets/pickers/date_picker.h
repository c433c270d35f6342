/*
 * Splits the date picker into DatePicker, a description the application builds and may replace at
 * any time, and DatePickerElement, which holds what must survive between descriptions: the viewed
 * month, the open popup and the hover. build() makes the element from the first description, and
 * update_from() copies later ones into it. The geometry getters are public so that callers can aim
 * at a day or an arrow without repeating the layout.
 */
#pragma once

// A one-line date field that opens a month calendar in a popup below (or above) itself; a
// picked day is shown as 2026-03-07 and reported through the change callback.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/widget/class_list.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/part_press.h"
#include "qelt2/widgets/press.h"
#include "qelt2/widgets/pickers/calendar.h"
#include "qelt2/widgets/pickers/picker_width.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::widgets::pickers {

class DatePicker : public widget::Widget, public BuilderFields<DatePicker>, public widget::WithClasses<DatePicker> {
 public:
  DatePicker() = default;
  // The setters are callable on temporaries, so they chain from DatePicker() in one expression.
  DatePicker&& with_placeholder(std::string text) && { return set(placeholder, std::move(text)); }
  DatePicker&& with_selected(std::optional<PickerDate> date) && { return set(selected, date); }
  DatePicker&& with_width(PickerWidth setting) && { return set(width, setting); }
  DatePicker&& with_on_change(Callback<PickerDate> callback) && { return set(on_change, std::move(callback)); }
  std::unique_ptr<widget::Element> build() const override;
  const std::vector<std::string>& classes() const override { return class_list_; }

  std::string placeholder = "Select date...";
  // Without a date the element keeps the month it is viewing.
  std::optional<PickerDate> selected;
  PickerWidth width;
  Callback<PickerDate> on_change;
};

class DatePickerElement : public TypedElement<DatePicker> {
 public:
  static constexpr std::string_view TYPE_NAME = "DatePicker";

  explicit DatePickerElement(const DatePicker& widget);

  void update_from(const DatePicker& next) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) override;
  std::string_view type_name() const override { return TYPE_NAME; }

  bool is_open() const { return open_; }
  // Tells the side of the latest opening; closing does not reset it.
  bool opens_above() const { return opens_above_; }
  std::optional<PickerDate> selected() const { return selected_; }
  std::int32_t view_year() const { return view_year_; }
  std::uint32_t view_month() const { return view_month_; }
  // The popup of the viewed month, where it lies now.
  Rect popup_rect() const;
  // Expects a day from 1 to the month's length and does not check it. The result is for the viewed
  // month, not the selected one.
  Rect day_cell(std::uint32_t day) const;
  Rect previous_button() const;
  Rect next_button() const;

  std::optional<widget::A11yInfo> accessibility() const override;

 private:
  enum class Arrow : std::uint8_t { None = 0, Previous = 1, Next = 2 };

  void take(const DatePicker& widget);
  float popup_height() const;
  float popup_top() const;
  // The arrows, then the month's days: the parts a press in the popup acts on.
  std::vector<Rect> popup_parts() const;
  std::optional<std::uint32_t> day_at(Point p) const;
  // Moves the view by a signed number of months, across years if needed; the selection stays.
  void page(int months);
  void toggle(widget::EventCtx& ctx);
  void close(widget::EventCtx& ctx);
  bool handle_move(Point p, widget::EventCtx& ctx);
  bool handle_press(const widget::InputEvent& event, widget::EventCtx& ctx);

  std::string placeholder_;
  std::optional<PickerDate> selected_;
  PickerWidth width_;
  Callback<PickerDate> on_change_;
  std::optional<std::uint32_t> hovered_day_;
  // The month shown until a selection or paging changes it: March 2026.
  std::int32_t view_year_ = 2026;
  // Counted from 1. Paging brings it into 1 to 12, but a selection's month is taken unchecked, so
  // 13 can occur.
  std::uint32_t view_month_ = 3;
  widgets::PressBehavior press_{widgets::ActivateOn::Press};
  // Apart from press_, so that presses on days and arrows do not mix with the state of the field.
  // Both act on the press, without waiting for the release.
  widgets::PartPress popup_press_{widgets::ActivateOn::Press};
  bool open_ = false;
  bool opens_above_ = false;
  Arrow hovered_arrow_ = Arrow::None;
};

}  // namespace qelt2::widgets::pickers
