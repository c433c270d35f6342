#pragma once

#include "qelt2/core/geometry.h"

namespace qelt2::widget::tree::layout {

// Positions are logical pixels, absolute in the window.
using qelt2::Point;
using qelt2::Rect;
using qelt2::Size;

struct Margins {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
  bool operator==(const Margins&) const = default;
};

}  // namespace qelt2::widget::tree::layout
