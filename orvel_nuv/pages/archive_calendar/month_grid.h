#pragma once

// The archive calendar's month view: a Monday-first calendar whose day cards hold one bar per
// slot (24 hours of the hourly kind, one bar for each other enabled kind), filled where the
// server holds records. Hovering a bar names it in a tooltip; a click on a bar or a card
// reports the day, the hour of an hour bar and the kind.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "orvel_nuv/models/archive_status.h"
#include "orvel_nuv/pages/archive_calendar/day_cells.h"
#include "orvel_nuv/pages/archive_calendar/kind_color.h"
#include "orvel_nuv/pages/archive_calendar/month_layout.h"
#include "qelt2/core/color.h"
#include "qelt2/widget/widget.h"
#include "qelt2/widgets/builder_fields.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::text {
class TextMeasurer;
}

namespace orvel_nuv::pages::archive_calendar {

// Day, whether an hour was clicked, the hour (0 without one) and the kind.
using CellClick = qelt2::widgets::Callback<std::uint32_t, bool, std::uint32_t, models::DataKind>;

class MonthGrid : public qelt2::widget::Widget, public qelt2::widgets::BuilderFields<MonthGrid> {
 public:
  MonthGrid(std::vector<models::ArchiveStatus> statuses, std::vector<KindColor> kinds, std::int32_t year,
            std::uint32_t month)
      : statuses(std::move(statuses)), kinds(std::move(kinds)), year(year), month(month) {}
  MonthGrid&& with_on_click(CellClick callback) && { return set(on_click, std::move(callback)); }
  std::unique_ptr<qelt2::widget::Element> build() const override;

  // The shown month's statuses; their own year and month are not looked at.
  std::vector<models::ArchiveStatus> statuses;
  // The enabled kinds in the legend's order: the order of a card's bars.
  std::vector<KindColor> kinds;
  CellClick on_click;
  std::int32_t year = 0;
  std::uint32_t month = 1;  // 1 to 12; another number shows 30 days
};

class MonthGridElement : public qelt2::widgets::TypedElement<MonthGrid> {
 public:
  static constexpr std::string_view TYPE_NAME = "MonthGrid";

  explicit MonthGridElement(const MonthGrid& widget);

  void attach(qelt2::widget::tree::WidgetTree& tree) override;
  Size measure(const Constraints& constraints) override;
  void paint(qelt2::render::display_list::DisplayList& list, const Rect& clip) override;
  bool handle_event(const qelt2::widget::InputEvent& event, qelt2::widget::EventCtx& ctx) override;
  bool tick(std::chrono::nanoseconds elapsed) override;
  // Frames keep coming while a hover fade has not reached its end.
  bool wants_frames() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  MonthLayout layout() const;
  const std::vector<DayCells>& days() const { return days_; }
  std::optional<GridHit> hovered() const { return hovered_; }
  float day_hover() const { return day_hover_; }
  float slot_hover() const { return slot_hover_; }

 private:
  struct Colours;

  void update_from(const MonthGrid& next) override;
  void read_style(const qelt2::zss::ComputedStyle& style) override;
  void take(const MonthGrid& widget);
  bool inside(qelt2::Point p) const;
  bool on_move(qelt2::Point p, qelt2::widget::EventCtx& ctx);
  bool on_release(qelt2::Point p);
  void report_click(const GridHit& hit) const;
  void paint_card(qelt2::render::display_list::DisplayList& list, const MonthLayout& layout, const DayCells& day,
                  bool today, const Colours& colours) const;
  void paint_bars(qelt2::render::display_list::DisplayList& list, const MonthLayout& layout, const Rect& card,
                  const DayCells& day, const Colours& colours) const;
  void paint_tooltip(qelt2::render::display_list::DisplayList& list) const;
  // The bar the hit names; none beside the bars.
  const SlotCell* cell_at(const GridHit& hit) const;

  std::vector<DayCells> days_;
  std::vector<KindColor> kinds_;
  std::size_t slots_per_day_ = 0;
  CellClick on_click_;
  std::int32_t year_ = 0;
  std::uint32_t month_ = 1;
  std::optional<GridHit> hovered_;
  std::optional<GridHit> pressed_;
  bool pointer_inside_ = false;
  qelt2::Point pointer_{};
  float day_hover_ = 0;
  float slot_hover_ = 0;
  // "--weekday-color": the weekday row's colour over a light background.
  std::optional<qelt2::Color> weekday_color_;
  std::shared_ptr<qelt2::text::TextMeasurer> measurer_;
};

}  // namespace orvel_nuv::pages::archive_calendar
