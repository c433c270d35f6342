/*
 * Turns a month and a number of bars per day into rectangles, and a point back into a day and bar.
 * Days run through a seven-column grid, shifted by the first day's weekday. A narrow width shrinks
 * columns, cards and bars sideways but leaves heights alone. Hit testing uses the same card and
 * bar positions as the drawing side gets, so the two agree.
 */
#include "orvel_nuv/pages/archive_calendar/month_layout.h"

#include <algorithm>
#include <cmath>

#include "qelt2/core/rect_contains.h"
#include "qelt2/widgets/pickers/calendar.h"

namespace orvel_nuv::pages::archive_calendar {
namespace {

// A card and a gap of 4. Six steps and a last card make up the full width, so this, CARD_WIDTH and
// WIDTH must change together.
constexpr float kColumnPitch = 154;
constexpr float kRowGap = 4;
constexpr float kBarPitch = 5;
constexpr float kBarsTop = 20;
constexpr float kMinCardHeight = 40;
constexpr float kCardPadding = 25;
constexpr std::uint32_t kWeek = 7;

}  // namespace

MonthLayout::MonthLayout(qelt2::Point origin, float width, std::int32_t year, std::uint32_t month,
                         std::size_t slots_per_day)
    : origin_(origin),
      scale_(width > 0 && width < WIDTH ? width / WIDTH : 1),
      days_(qelt2::widgets::pickers::days_in_month(year, month)),
      first_column_(qelt2::widgets::pickers::first_weekday(year, month)),
      slots_(slots_per_day) {}

float MonthLayout::card_height() const {
  return std::max(kBarPitch * static_cast<float>(slots_) + kCardPadding, kMinCardHeight);
}

float MonthLayout::bar_length() const { return BAR_LENGTH * scale_; }

float MonthLayout::content_height() const {
  // Rounds up to whole weeks: 30 days from column 2 give (30 + 2 + 6) / 7 = 5.
  const std::uint32_t rows = (days_ + first_column_ + kWeek - 1) / kWeek;
  return HEADER_HEIGHT + static_cast<float>(rows) * (card_height() + kRowGap);
}

qelt2::Rect MonthLayout::weekday_cell(std::size_t column) const {
  return {origin_.x + kColumnPitch * scale_ * static_cast<float>(column), origin_.y, CARD_WIDTH * scale_, HEADER_HEIGHT};
}

qelt2::Rect MonthLayout::card(std::uint32_t day) const {
  // Days count from 1; a 0 would wrap the unsigned subtraction.
  const std::uint32_t index = day - 1 + first_column_;
  const float height = card_height();
  return {origin_.x + kColumnPitch * scale_ * static_cast<float>(index % kWeek),
          origin_.y + HEADER_HEIGHT + static_cast<float>(index / kWeek) * (height + kRowGap), CARD_WIDTH * scale_, height};
}

float MonthLayout::bar_top(const qelt2::Rect& card, std::size_t bar) const {
  return std::round(card.y + kBarsTop + kBarPitch * static_cast<float>(bar));
}

// A bar counts a pixel above and below its track, and only across the track's length.
std::optional<GridHit> MonthLayout::hit(qelt2::Point p) const {
  for (std::uint32_t day = 1; day <= days_; ++day) {
    const qelt2::Rect c = card(day);
    if (!qelt2::contains(c, p)) continue;
    GridHit out{.day = day};
    if (p.x < c.x + BAR_LEFT || p.x > c.x + BAR_LEFT + bar_length()) return out;
    for (std::size_t bar = 0; bar < slots_; ++bar) {
      const float top = bar_top(c, bar);
      // Neighbouring zones overlap, as bars are 5 apart and each takes 6 pixels; the upper bar
      // wins.
      if (p.y >= top - 1 && p.y <= top + BAR_HEIGHT + 1) {
        out.bar = bar;
        return out;
      }
    }
    return out;
  }
  return std::nullopt;
}

}  // namespace orvel_nuv::pages::archive_calendar
