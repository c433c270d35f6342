/*
 * Turns archive statuses into twelve rows of day squares and paints them. For each month the
 * widget picks the latest status of every enabled kind and averages their shares of a full day.
 * The element takes those rows and the accent when it is made and again on an update, so painting
 * reads stored values and does not search the statuses.
 */
#include "orvel_nuv/pages/archive_calendar/year_heatmap.h"

#include <algorithm>
#include <cmath>

#include "orvel_nuv/pages/archive_calendar/status_lookup.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/pickers/calendar.h"

namespace orvel_nuv::pages::archive_calendar {
namespace {

namespace dl = qelt2::render::display_list;
using models::DataKind;
using qelt2::Color;
using qelt2::widgets::with_alpha;

constexpr float kLabelWidth = 40;
constexpr float kPitch = 16;
constexpr float kSquare = 14;
// Room for 31 days whatever the month: 40 + 31 * 16 = 536.
constexpr float kWidth = kLabelWidth + 31 * kPitch;
constexpr float kHeight = 12 * kPitch + 2;
constexpr std::string_view kNoKindAccent = "#3B82F6";
constexpr std::string_view kBaseFallback = "#1F2937";
constexpr std::array<std::string_view, 12> kMonthLabels{"Янв", "Фев", "Мар", "Апр", "Май", "Июн",
                                                        "Июл", "Авг", "Сен", "Окт", "Ноя", "Дек"};

// The kinds that keep one record a day count a day full with one; the others need the
// expected number.
float expected_records(DataKind kind, std::uint32_t expected_per_day) {
  switch (kind) {
    case DataKind::Daily:
    case DataKind::Monthly:
    case DataKind::Integral:
    case DataKind::EmergencyDaily: return 1;
    default: return static_cast<float>(expected_per_day);
  }
}

// The mean over the enabled kinds of each kind's share of a full day; 0 without kinds.
float archive_day_coverage(const std::vector<KindColor>& kinds, const std::vector<const models::ArchiveStatus*>& found,
                           std::uint32_t day, std::uint32_t expected_per_day) {
  if (kinds.empty()) return 0;
  float sum = 0;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const float expected = expected_records(kinds[k].kind, expected_per_day);
    // Dividing by 0 would give infinity or NaN, and fmin turns both into 1, a full day. The
    // skipped kind still counts in the mean: beside a full daily kind the day gets 1 / 2 = 0.5.
    if (expected == 0) continue;
    // Capped per kind, so a surplus in one cannot make up for another: 30 of 24 hours and no daily
    // record give 0.5.
    sum += std::fmin(static_cast<float>(day_record_count(found[k], day)) / expected, 1.0f);
  }
  return sum / static_cast<float>(kinds.size());
}

// The fallback does not reach a square: without kinds every value is 0 and paint uses the empty
// colour.
Color accent_of(const std::vector<KindColor>& kinds) {
  return kinds.empty() ? Color::from_hex(kNoKindAccent) : kinds.front().color;
}

}  // namespace

std::unique_ptr<qelt2::widget::Element> YearHeatmap::build() const {
  return std::make_unique<YearHeatmapElement>(*this);
}

YearRows YearHeatmap::month_rows() const {
  YearRows rows;
  for (std::uint32_t month = 1; month <= rows.size(); ++month) {
    // Keeps the order of the kinds, because archive_day_coverage pairs found[k] with kinds[k].
    const std::vector<const models::ArchiveStatus*> found = latest_statuses(statuses, kinds, month);
    MonthRow& row = rows[month - 1];
    const std::uint32_t days = qelt2::widgets::pickers::days_in_month(year, month);
    row.reserve(days);
    for (std::uint32_t day = 1; day <= days; ++day) {
      row.push_back({day, archive_day_coverage(kinds, found, day, expected_per_day)});
    }
  }
  return rows;
}

YearHeatmapElement::YearHeatmapElement(const YearHeatmap& widget) : TypedElement(qelt2::widget::DIRTY_PAINT) {
  take(widget);
}

void YearHeatmapElement::take(const YearHeatmap& widget) {
  year_ = widget.year;
  months_ = widget.month_rows();
  accent_ = accent_of(widget.kinds);
}

void YearHeatmapElement::update_from(const YearHeatmap& next) {
  take(next);
  mark_dirty(qelt2::widget::DIRTY_LAYOUT | qelt2::widget::DIRTY_PAINT);
}

qelt2::widget::Element::Size YearHeatmapElement::measure(const Constraints& c) {
  set_position(0, 0);
  // For a NaN limit fmin returns its other operand, so the heat map keeps its own size there, as
  // it does under an infinite limit.
  return store_size({std::fmin(kWidth, c.max_width), std::fmin(kHeight, c.max_height)});
}

void YearHeatmapElement::paint(dl::DisplayList& list, const Rect&) {
  const Rect b = bounds();
  const Color base = fields().color.value_or(Color::from_hex(kBaseFallback));
  const Color empty = with_alpha(base, 0.06f);
  const auto radii = dl::CornerRadii::all(2);
  for (std::size_t i = 0; i < months_.size(); ++i) {
    // Places come from the fixed pitch and not from the measured size, so a narrowed element still
    // draws all its squares.
    const float top = b.y + kPitch * static_cast<float>(i);
    list.push_text_centered(kMonthLabels[i], {b.x, top, 36, 14}, with_alpha(base, 0.45f), 10);
    for (std::size_t j = 0; j < months_[i].size(); ++j) {
      const float value = months_[i][j].value;
      // Even a small share starts above 0.2, clear of the 0.06 of an empty day: a value of 0.5
      // gives 0.2 + 0.8 * 0.5 = 0.6.
      const Color fill = value > 0 ? with_alpha(accent_, 0.2f + 0.8f * value) : empty;
      list.push_rounded_rect({b.x + kLabelWidth + kPitch * static_cast<float>(j), top, kSquare, kSquare}, fill, radii);
    }
  }
}

}  // namespace orvel_nuv::pages::archive_calendar
