/*
 * Limits sizes and rectangles to what a target can hold. The command walk remembers the latest
 * pass's target, so a scissor must follow the BeginRenderPass it belongs to.
 */
#include "qelt2/gpu/size_limits.h"

#include <algorithm>
#include <variant>

namespace qelt2::gpu {

Extent usable_extent(Extent size) {
  return {std::clamp(size.width, 1u, MAX_EXTENT), std::clamp(size.height, 1u, MAX_EXTENT)};
}

ScissorRect clipped_to(ScissorRect rect, Extent size) {
  // Limiting the origin first keeps the unsigned subtraction below from wrapping: x = 1100 in a
  // width of 1024 becomes 1024 and leaves a width of 0.
  const std::uint32_t x = std::min(rect.x, size.width);
  const std::uint32_t y = std::min(rect.y, size.height);
  return {x, y, std::min(rect.width, size.width - x), std::min(rect.height, size.height - y)};
}

void keep_inside_targets(CommandBuffer& commands) {
  Extent target;
  for (auto& command : commands.commands) {
    if (auto* begin = std::get_if<BeginRenderPass>(&command)) {
      target = begin->target->size;
      if (begin->clear_area) begin->clear_area = clipped_to(*begin->clear_area, target);
    } else if (auto* scissor = std::get_if<SetScissor>(&command)) {
      scissor->rect = clipped_to(scissor->rect, target);
    } else if (auto* copy = std::get_if<CopyTextureToView>(&command)) {
      copy->area = clipped_to(clipped_to(copy->area, copy->source->desc.size), copy->destination->size);
    }
  }
}

}  // namespace qelt2::gpu
