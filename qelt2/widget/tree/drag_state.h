#pragma once

#include "qelt2/core/geometry.h"
#include "qelt2/widget/drag_data.h"
#include "qelt2/widget/tree/layout/geometry.h"

namespace qelt2::widget::tree {

// The drag in progress, from a handler's drag request until the runtime clears it after Drop.
struct DragState {
  DragData data;
  Point start;
  Point current;      // the last pointer position
  Point grab_offset;  // start minus the origin of the source's bounds
  layout::Rect source_bounds;
};

}  // namespace qelt2::widget::tree
