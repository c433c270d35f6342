#pragma once

// Pieces both charts are made of.

#include <algorithm>
#include <string_view>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/components/scheduler_looks/parts.h"
#include "qelt2/widgets/containers/padding.h"

namespace orvel_nuv::pages::schedules {

using components::scheduler_looks::Box;
using components::scheduler_looks::boxed;
using components::scheduler_looks::empty_box;
using components::scheduler_looks::text;
using qelt2::widgets::containers::Column;
using qelt2::widgets::containers::CrossAlign;
using qelt2::widgets::containers::Padding;
using qelt2::widgets::containers::Row;
using ClassedRow = qelt2::widgets::Styled<Row>;

// A text kept to one line, cut with an ellipsis.
qelt2::widgets::Styled<qelt2::widgets::basic::Text> line_text(std::string content, std::string_view classes);

// An empty box whose share of its row is `grow`, never quite nothing.
Box share(float grow);

// The child in a box of a fixed height, which the layers of a chart's stack fill.
template <class W>
Box fixed_height(W child, float height) {
  return qelt2::widgets::styled(qelt2::widgets::containers::DecoratedBox(std::move(child)))
      .style("height", qelt2::zss::StyleValue::Length{height});
}

// The child in a box whose share of its row is `grow`.
template <class W>
Box boxed_share(W child, float grow) {
  return qelt2::widgets::styled(qelt2::widgets::containers::DecoratedBox(std::move(child)))
      .style("flex-grow", qelt2::zss::StyleValue::Number{std::max(grow, 0.001f)});
}

// The part of a chart's line beside its label column: it takes the free width and stops short
// of the page's right edge by the inset.
inline constexpr float PLOT_RIGHT_INSET = 16;
template <class W>
Box plot_area(W child) {
  return boxed(Padding(0, std::move(child)).with_right(PLOT_RIGHT_INSET), "grow");
}

// The texts shown when there is no rule at all, a third of the way down.
Column empty_chart(i18n::Language lang);

// The name and summary of a rule beside its colour dot, in a column of the given width.
struct LabelCell {
  float width;
  float left, right, vertical;
  float gap;
  float dot_padding;
  float text_gap;
};
Padding rule_label(const LabelCell& cell, std::string_view dot_class, std::string name, std::string summary);

}  // namespace orvel_nuv::pages::schedules
