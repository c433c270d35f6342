#pragma once

// The rows of a scrolled pop-up list that show, cut to the list: what its presses hit-test.

#include <cstddef>
#include <vector>

#include "qelt2/core/geometry.h"

namespace qelt2::widgets::popup {

struct ShownRows {
  // The listed row the first rectangle belongs to.
  std::size_t first = 0;
  std::vector<Rect> rects;
};

ShownRows shown_rows(const Rect& list, float scroll, std::size_t count);

}  // namespace qelt2::widgets::popup
