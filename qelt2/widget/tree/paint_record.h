#pragma once

#include <cstddef>
#include <cstdint>

#include "qelt2/core/node_id.h"
#include "qelt2/render/display_list/clip_rect.h"
#include "qelt2/render/display_list/transform.h"
#include "qelt2/widget/tree/layout/geometry.h"

namespace qelt2::widget::tree {

// What a node's subtree painted into a list, and what its painting depended on from outside:
// the same node placed, clipped and culled as then, under the same clip and transform, paints
// the same commands while nothing in it animates.
struct PaintRecord {
  NodeId id = 0;
  std::uint64_t build = 0;  // the list's build; none while 0
  std::size_t begin = 0;    // the commands [begin, end) of its bottom level
  std::size_t end = 0;
  layout::Rect clip;
  layout::Rect cull;
  layout::Rect bounds;
  render::display_list::ClipRect list_clip;
  render::display_list::Transform transform;
};

}  // namespace qelt2::widget::tree
