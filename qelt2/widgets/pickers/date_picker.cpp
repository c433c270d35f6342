/*
 * Lays out, paints and operates a date field with a month calendar as its popup. The rectangles
 * for painting, hovering and pressing come from the same functions, computed afresh from the
 * field's bounds, the viewed month and the side chosen at opening, so what is drawn and what
 * reacts agree. An event goes to the field's press behaviour first, and what that leaves over goes
 * to the popup. Paging changes the viewed month alone; picking a day sets the selection, closes
 * the popup and then reports the date.
 */
#include "qelt2/widgets/pickers/date_picker.h"

#include <array>
#include <cmath>
#include <string>

#include "qelt2/core/rect_contains.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/pickers/picker_chrome.h"
#include "qelt2/widgets/pickers/field_press.h"
#include "qelt2/widgets/pickers/popup_region.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::pickers {
namespace {

namespace dl = render::display_list;
using widget::InputEvent;

constexpr float kPopupWidth = 280;
constexpr float kAutomaticWidth = 280;
constexpr float kRowHeight = 36;
// Cells are 36 wide at a distance of 38, which leaves a gap of 2 between columns; the last one
// ends at 6 + 6 × 38 + 36 = 270, inside the popup's 280.
constexpr float kColumnWidth = 38;
// Room for the arrows and title above the weekday names, which run from 40 to 68; the first week
// starts right below.
constexpr float kHeaderHeight = 68;
// The popup's parts: its two arrows, then day 1 onwards.
constexpr std::size_t kPreviousPart = 0;
// Day d has index d + 1 in the parts, so subtracting this constant from an index gives the day.
constexpr std::size_t kNextPart = 1;
constexpr std::array<std::string_view, 7> kWeekdays{"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
constexpr std::string_view kCalendarIcon = "\uE935";
constexpr std::string_view kPreviousIcon = "\uE5CB";
constexpr std::string_view kNextIcon = "\uE5CC";

}  // namespace

std::unique_ptr<widget::Element> DatePicker::build() const { return std::make_unique<DatePickerElement>(*this); }

DatePickerElement::DatePickerElement(const DatePicker& widget) { take(widget); }

// The widget's selection replaces the element's, even with none, so a picked day lasts through an
// update only if the application passes it back. A date also turns the view to its month; without
// one the viewed month stays.
void DatePickerElement::take(const DatePicker& widget) {
  placeholder_ = widget.placeholder;
  selected_ = widget.selected;
  width_ = widget.width;
  on_change_ = widget.on_change;
  if (selected_) {
    view_year_ = selected_->year;
    view_month_ = selected_->month;
  }
}

void DatePickerElement::update_from(const DatePicker& picker) {
  // The popup is sized when it opens; the field only by its width.
  const bool resized = picker.width != width_;
  take(picker);
  mark_updated(resized);
}

widget::Element::Size DatePickerElement::measure(const Constraints& c) {
  // An unbounded parent gives an infinite maximum, which cannot serve as a width, so 280 stands
  // in.
  const float automatic = std::isfinite(c.max_width) ? c.max_width : kAutomaticWidth;
  return store_size({field_width(styled_width(fields().width, width_), c.max_width, automatic), FIELD_HEIGHT});
}

float DatePickerElement::popup_height() const {
  // The height follows the viewed month: March 2026 needs six rows, 6 × 36 + 68 + 8 = 292, while a
  // month of five rows gives 256.
  return static_cast<float>(week_rows(view_year_, view_month_)) * kRowHeight + kHeaderHeight + 8;
}

float DatePickerElement::popup_top() const { return popup_rect().y; }

Rect DatePickerElement::popup_rect() const { return popup_beside(bounds(), {kPopupWidth, popup_height()}, opens_above_); }

Rect DatePickerElement::day_cell(std::uint32_t day) const {
  // Counts cells from the Monday of the first row. March 2026 starts on a Sunday (6), so day 7 has
  // i = 6 + 7 - 1 = 12: column 5, Saturday, in row 1.
  const std::uint32_t i = first_weekday(view_year_, view_month_) + day - 1;
  return {bounds().x + 6 + static_cast<float>(i % 7) * kColumnWidth,
          popup_top() + kHeaderHeight + static_cast<float>(i / 7) * kRowHeight, kRowHeight, kRowHeight};
}

Rect DatePickerElement::previous_button() const { return {bounds().x + 8, popup_top() + 8, 28, 28}; }
Rect DatePickerElement::next_button() const { return {bounds().x + kPopupWidth - 36, popup_top() + 8, 28, 28}; }

// The order is a contract with kPreviousPart, kNextPart and the day arithmetic in handle_press();
// a part inserted before the days would shift the dates picked.
std::vector<Rect> DatePickerElement::popup_parts() const {
  std::vector<Rect> parts{previous_button(), next_button()};
  for (std::uint32_t d = 1; d <= days_in_month(view_year_, view_month_); ++d) parts.push_back(day_cell(d));
  return parts;
}

std::optional<std::uint32_t> DatePickerElement::day_at(Point p) const {
  const std::uint32_t days = days_in_month(view_year_, view_month_);
  for (std::uint32_t d = 1; d <= days; ++d) {
    if (contains(day_cell(d), p)) return d;
  }
  // Reached for the header, the gaps between columns and the blank cells around the month.
  return std::nullopt;
}

void DatePickerElement::paint(dl::DisplayList& list, const Rect&) {
  const Rect b = bounds();
  const PickerPalette palette = palette_of(fields());
  paint_field_box(list, b, palette, open_);
  const std::string value = selected_ ? format_date(*selected_) : std::string{};
  paint_field_label(list, b, palette, value, placeholder_, kCalendarIcon);
  // Leaves before push_layer(), so the push and pop of the popup's layer stay paired.
  if (!open_) return;

  list.push_layer();
  const Rect popup = popup_rect();
  paint_popup_frame(list, popup, palette.fill, palette.popup_border);
  const Color arrow = fields().color.value_or(DEFAULT_TEXT);
  const auto arrow_button = [&](const Rect& r, Arrow which, std::string_view glyph) {
    if (hovered_arrow_ == which) list.push_rounded_rect(r, palette.hover, dl::CornerRadii::all(6));
    list.push_text_centered(glyph, r, arrow, 18);
  };
  arrow_button(previous_button(), Arrow::Previous, kPreviousIcon);
  arrow_button(next_button(), Arrow::Next, kNextIcon);
  list.push_text_centered(month_title(view_year_, view_month_), {b.x + 40, popup.y + 12, 200, 20}, palette.text, 14);
  for (std::size_t k = 0; k < kWeekdays.size(); ++k) {
    // Same left edge, spacing and width as the day cells, so a name is centred over its column.
    const Rect header{b.x + 6 + static_cast<float>(k) * kColumnWidth, popup.y + 40, 36, 28};
    list.push_text_centered(kWeekdays[k], header, palette.placeholder, 11);
  }
  const auto& chosen = selected_;
  // Year and month both have to match, or the 7th would be marked in whichever month is viewed.
  const bool chosen_month = chosen && chosen->year == view_year_ && chosen->month == view_month_;
  const std::uint32_t days = days_in_month(view_year_, view_month_);
  for (std::uint32_t d = 1; d <= days; ++d) {
    const Rect cell = day_cell(d);
    const bool is_chosen = chosen_month && chosen->day == d;
    if (is_chosen) {
      // A radius of 18 is half the cell's 36, which makes the mark a circle. The chosen day keeps
      // it under the pointer, as the hover is tested second.
      list.push_rounded_rect(cell, palette.accent, dl::CornerRadii::all(18));
    } else if (hovered_day_ == d) {
      list.push_rounded_rect(cell, widgets::with_alpha(palette.accent, 0.1f), dl::CornerRadii::all(18));
    }
    list.push_text_centered(std::to_string(d), cell, is_chosen ? Color{1, 1, 1, 1} : palette.text, 13);
  }
  list.pop_layer();
}

void DatePickerElement::page(int months) {
  // Months counted from January of year 0, in 64 bits so that neither the product nor month - 1
  // can wrap. January 2026 paged back: 2026 × 12 + 0 - 1 = 24311, which is year 2025 and month
  // 24311 - 24300 + 1 = 12.
  const std::int64_t index = std::int64_t{view_year_} * 12 + (std::int64_t{view_month_} - 1) + months;
  // Division truncates towards zero, so a negative index is shifted by 11 to round down: -1 gives
  // (-1 - 11) / 12 = -1, December of year -1.
  view_year_ = static_cast<std::int32_t>(index >= 0 ? index / 12 : (index - 11) / 12);
  view_month_ = static_cast<std::uint32_t>(index - std::int64_t{view_year_} * 12 + 1);
}

void DatePickerElement::toggle(widget::EventCtx& ctx) {
  open_ = !open_;
  if (!open_) {
    release_popup_region(ctx);
    return;
  }
  // The side is settled here and kept while paging, so popup_rect() does not choose again as the
  // height changes.
  opens_above_ = open_popup_region(ctx, bounds(), {kPopupWidth, popup_height()});
}

void DatePickerElement::close(widget::EventCtx& ctx) {
  open_ = false;
  release_popup_region(ctx);
}

bool DatePickerElement::handle_move(Point p, widget::EventCtx& ctx) {
  if (contains(bounds(), p)) {
    ctx.cursor = CursorIcon::Pointer;
    return true;
  }
  if (!open_ || !contains(popup_rect(), p)) return false;
  const Arrow arrow = contains(previous_button(), p) ? Arrow::Previous
                      : contains(next_button(), p)   ? Arrow::Next
                                                     : Arrow::None;
  const std::optional<std::uint32_t> day = day_at(p);
  // Repaints when the hovered part changes, not on every move within one cell.
  if (arrow != hovered_arrow_ || day != hovered_day_) ctx.dirty |= widget::DIRTY_PAINT;
  hovered_arrow_ = arrow;
  hovered_day_ = day;
  ctx.cursor = CursorIcon::Pointer;
  return true;
}

bool DatePickerElement::handle_press(const InputEvent& event, widget::EventCtx& ctx) {
  if (!open_) return false;
  // Relies on handle_event() passing nothing but left presses here, since the result of as() is
  // used without a test.
  if (!contains(popup_rect(), event.as<InputEvent::MouseDown>()->position)) {
    close(ctx);
    return true;
  }
  // An empty result equals neither arrow and fails the second test as well, so a press between the
  // parts is taken without effect.
  const std::optional<std::size_t> part = popup_press_.handle(event, popup_parts(), ctx).part;
  if (part == kPreviousPart || part == kNextPart) {
    page(part == kPreviousPart ? -1 : 1);
    ctx.dirty |= widget::DIRTY_PAINT;
  } else if (part) {
    const PickerDate date{view_year_, view_month_, static_cast<std::uint32_t>(*part - kNextPart)};
    selected_ = date;
    // Closed before the report, so the callback runs when the selection and popup are already in
    // their final state.
    close(ctx);
    on_change_(date);
  }
  return true;
}

bool DatePickerElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  // An empty result means the event is not the field's; a press on the open field toggles it here
  // and never reaches the popup code.
  if (const auto field = handle_field_press(press_, event, bounds(), ctx, [&] { toggle(ctx); })) return *field;
  if (const auto* move = event.as<InputEvent::MouseMove>()) return handle_move(move->position, ctx);
  const auto* down = event.as<InputEvent::MouseDown>();
  if (!down || down->button != widget::MouseButtonKind::Left) return false;
  return handle_press(event, ctx);
}

std::optional<widget::A11yInfo> DatePickerElement::accessibility() const {
  return widget::A11yInfo{
      .placeholder = placeholder_, .role = widget::A11yRole::ComboBox, .focused = press_.focused(), .expanded = open_};
}

}  // namespace qelt2::widgets::pickers
