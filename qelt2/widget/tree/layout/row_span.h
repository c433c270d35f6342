#pragma once

namespace qelt2::widget::tree::layout {

// One row of a scroll node's content as placed by the position pass: absolute top and height.
struct RowSpan {
  float y = 0;
  float height = 0;
  bool operator==(const RowSpan&) const = default;
};

}  // namespace qelt2::widget::tree::layout
