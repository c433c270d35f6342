#pragma once

namespace qelt2::widget::tree::layout {

// What the measure pass hands a node; +infinity marks an unbounded maximum. Percentage sizes
// refer to the available size.
struct Constraints {
  float available_width = 0;
  float available_height = 0;
  float min_width = 0;
  float max_width = 0;
  float min_height = 0;
  float max_height = 0;
  bool operator==(const Constraints&) const = default;
};

}  // namespace qelt2::widget::tree::layout
