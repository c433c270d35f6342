#pragma once

#include "qelt2/core/node_id.h"

namespace qelt2::widget {

// Handed to Element::update; a set flag asks the tree for DIRTY_LAYOUT or DIRTY_PAINT.
struct UpdateCtx {
  NodeId node = 0;
  bool layout_changed = false;
  bool style_changed = false;
};

}  // namespace qelt2::widget
