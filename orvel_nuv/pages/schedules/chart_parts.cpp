/*
 * Builds the small pieces the charts share: one-line texts, flexible gaps, the notice for an empty
 * chart and a rule's label. Widths along a line are given as flex shares, not pixels, so they
 * follow the chart's width.
 */
#include "orvel_nuv/pages/schedules/chart_parts.h"

#include <algorithm>
#include <utility>

#include "orvel_nuv/i18n/translate.h"

namespace orvel_nuv::pages::schedules {

namespace w = qelt2::widgets;

w::Styled<w::basic::Text> line_text(std::string content, std::string_view classes) {
  return w::styled(w::basic::Text(std::move(content)).with_max_lines(1)).class_(classes);
}

Box share(float grow) { return boxed_share(w::containers::DecoratedBox(), grow); }

Column empty_chart(i18n::Language lang) {
  // One growing box above the texts and two below split the free height 1 to 2.
  return Column()
      .with_cross_align(CrossAlign::Stretch)
      .child(empty_box("grow"))
      .child(text(i18n::translated("scheduler.empty", lang), "scheduler-empty"))
      .child(text(i18n::translated("scheduler.empty_hint", lang), "scheduler-empty-hint"))
      .child(empty_box("grow"))
      .child(empty_box("grow"));
}

Padding rule_label(const LabelCell& cell, std::string_view dot_class, std::string name, std::string summary) {
  auto names = Column(line_text(std::move(name), "gantt-row-label"), line_text(std::move(summary), "gantt-row-sublabel"))
                   .with_gap(cell.text_gap)
                   .with_clip(true);
  // The row has a fixed width and the names take what the dot leaves of it; clipping keeps a long
  // name out of the plot beside it.
  auto row = Row(Padding(cell.dot_padding, empty_box(dot_class)), boxed(std::move(names), "grow"))
                 .with_width(w::containers::LengthSpec::px(cell.width))
                 .with_gap(cell.gap)
                 .with_cross_align(CrossAlign::Center)
                 .with_clip(true);
  return Padding(0, std::move(row)).with_left(cell.left).with_right(cell.right).with_top(cell.vertical).with_bottom(cell.vertical);
}

}  // namespace orvel_nuv::pages::schedules
