#include "orvel_nuv/pages/schedules/chart_parts.h"

#include <algorithm>
#include <utility>

#include "orvel_nuv/i18n/translate.h"

namespace orvel_nuv::pages::schedules {

namespace {
constexpr float SMALLEST_SHARE = 0.001f;
}

Box share(float grow) {
  return w::styled(w::containers::DecoratedBox())
      .style("flex-grow", qelt2::zss::StyleValue::Number{std::max(grow, SMALLEST_SHARE)});
}

Column empty_chart(i18n::Language lang) {
  return Column()
      .cross_align(CrossAlign::Stretch)
      .child(empty_box("grow"))
      .child(text(i18n::translated("scheduler.empty", lang), "scheduler-empty"))
      .child(text(i18n::translated("scheduler.empty_hint", lang), "scheduler-empty-hint"))
      .child(empty_box("grow"))
      .child(empty_box("grow"));
}

Padding rule_label(const LabelCell& cell, std::string_view dot_class, std::string name, std::string summary) {
  auto names = Column(text(std::move(name), "gantt-row-label"), text(std::move(summary), "gantt-row-sublabel"))
                   .gap(cell.text_gap)
                   .clip(true);
  auto row = Row(Padding(cell.dot_padding, empty_box(dot_class)), boxed(std::move(names), "grow"))
                 .width(w::containers::LengthSpec::px(cell.width))
                 .gap(cell.gap)
                 .cross_align(CrossAlign::Center)
                 .clip(true);
  return Padding(0, std::move(row)).left(cell.left).right(cell.right).top(cell.vertical).bottom(cell.vertical);
}

}  // namespace orvel_nuv::pages::schedules
