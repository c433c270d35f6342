#pragma once

// The archive calendar's year view: a row of day squares per month, each as strong as the share
// of the enabled archive kinds the server holds for that day. It handles no input.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "orvel_nuv/models/archive_status.h"
#include "orvel_nuv/pages/archive_calendar/kind_color.h"
#include "qelt2/widget/widget.h"
#include "qelt2/widgets/typed_element.h"

namespace orvel_nuv::pages::archive_calendar {

// A day and how completely its records are held, 0 to 1.
struct DayCoverage {
  std::uint32_t day = 1;
  float value = 0;
  bool operator==(const DayCoverage&) const = default;
};
using MonthRow = std::vector<DayCoverage>;
using YearRows = std::array<MonthRow, 12>;

class YearHeatmap : public qelt2::widget::Widget {
 public:
  YearHeatmap(std::vector<models::ArchiveStatus> statuses, std::vector<KindColor> kinds, std::int32_t year,
              std::uint32_t expected_per_day)
      : statuses(std::move(statuses)), kinds(std::move(kinds)), year(year), expected_per_day(expected_per_day) {}
  std::unique_ptr<qelt2::widget::Element> build() const override;
  // The rows of the year, January first; the statuses' own year is not looked at.
  YearRows month_rows() const;

  std::vector<models::ArchiveStatus> statuses;
  // The enabled kinds in the legend's order; the first one colours the squares.
  std::vector<KindColor> kinds;
  std::int32_t year = 0;
  // Records a full day holds for the kinds that keep more than one a day (the hourly one).
  std::uint32_t expected_per_day = 24;
};

class YearHeatmapElement : public qelt2::widgets::TypedElement<YearHeatmap> {
 public:
  static constexpr std::string_view TYPE_NAME = "YearHeatmap";

  explicit YearHeatmapElement(const YearHeatmap& widget);

  Size measure(const Constraints& constraints) override;
  void paint(qelt2::render::display_list::DisplayList& list, const Rect& clip) override;
  std::string_view type_name() const override { return TYPE_NAME; }

  const YearRows& months() const { return months_; }
  qelt2::Color accent() const { return accent_; }

 private:
  void update_from(const YearHeatmap& next) override;
  void take(const YearHeatmap& widget);

  YearRows months_;
  qelt2::Color accent_;
  std::int32_t year_ = 0;
};

}  // namespace orvel_nuv::pages::archive_calendar
