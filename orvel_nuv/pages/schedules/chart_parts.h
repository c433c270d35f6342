#pragma once

// Pieces both charts are made of.

#include <string_view>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/pages/scheduler/parts.h"
#include "qelt2/widgets/containers/padding.h"

namespace orvel_nuv::pages::schedules {

namespace w = qelt2::widgets;
using scheduler::Box;
using scheduler::boxed;
using scheduler::empty_box;
using scheduler::text;
using w::containers::Column;
using w::containers::CrossAlign;
using w::containers::Padding;
using w::containers::Row;
using ClassedRow = w::Styled<Row>;

// An empty box whose share of its row is `grow`, never quite nothing.
Box share(float grow);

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
