#pragma once

// Where the month grid puts things: a weekday header, then Monday-first weeks of day cards,
// each with its bars stacked from the top. Measuring, painting and hit testing all ask here.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "qelt2/core/geometry.h"

namespace orvel_nuv::pages::archive_calendar {

// A day card under a point, with the bar under it when there is one.
struct GridHit {
  std::uint32_t day = 1;
  std::optional<std::size_t> bar{};
  bool operator==(const GridHit&) const = default;
};

class MonthLayout {
 public:
  static constexpr float WIDTH = 7 * 154 - 4;
  static constexpr float CARD_WIDTH = 150;
  static constexpr float HEADER_HEIGHT = 28;
  static constexpr float BAR_LEFT = 6;
  static constexpr float BAR_LENGTH = 138;
  static constexpr float BAR_HEIGHT = 4;

  // Narrower than `WIDTH`, the columns, cards and bars shrink in proportion to fit `width`.
  MonthLayout(qelt2::Point origin, float width, std::int32_t year, std::uint32_t month, std::size_t slots_per_day);

  float card_height() const;
  float bar_length() const;
  float content_height() const;
  // The header cell of a weekday column, Monday 0.
  qelt2::Rect weekday_cell(std::size_t column) const;
  // The card of a day of the month, from 1.
  qelt2::Rect card(std::uint32_t day) const;
  // The top of a bar in its card, on a whole pixel.
  float bar_top(const qelt2::Rect& card, std::size_t bar) const;
  std::optional<GridHit> hit(qelt2::Point p) const;

 private:
  qelt2::Point origin_;
  float scale_;
  std::uint32_t days_;
  std::uint32_t first_column_;
  std::size_t slots_;
};

}  // namespace orvel_nuv::pages::archive_calendar
