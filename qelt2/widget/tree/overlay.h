#pragma once

#include "qelt2/core/node_id.h"
#include "qelt2/widget/tree/layout/geometry.h"

namespace qelt2::widget::tree {

// Where an open overlay sits, in window coordinates, as its element reports it.
struct OverlayPlacement {
  layout::Rect rect;
  bool modal = false;
  bool operator==(const OverlayPlacement&) const = default;
};

// One registered overlay; input dispatch consults these first, the last one topmost.
struct OverlayEntry {
  layout::Rect rect;
  NodeId node = 0;
  bool modal = false;
  bool from_layout = false;
  bool operator==(const OverlayEntry&) const = default;
};

}  // namespace qelt2::widget::tree
