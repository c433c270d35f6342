#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "qelt2/widget/tree/layout/geometry.h"

namespace qelt2::widget::tree::layout {

// One line of a wrapping row: children [first, first + count), their width with the gaps, and
// the tallest height.
struct FlexLine {
  std::size_t first = 0;
  std::size_t count = 0;
  float width = 0;
  float height = 0;
};

// The one line-break rule of both flex passes: an item joins the line while the line stays
// within the limit (equal is allowed); an item wider than the limit gets a line of its own.
std::vector<FlexLine> break_flex_lines(std::span<const Size> items, float limit, float gap);

// The gap the flex passes use: a negative one would make items overlap.
float flex_gap(float gap);

}  // namespace qelt2::widget::tree::layout
