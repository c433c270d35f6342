/*
 * Walks the plan backwards and clears an entry's flag once a step reading it needs pixels around
 * the damage, so a chain of local steps takes its answer from where it ends.
 */
#include "qelt2/gpu/renderer/damage_bound_entries.h"

#include <type_traits>
#include <variant>

#include "qelt2/gpu/renderer/effects.h"

namespace qelt2::gpu::renderer {

std::vector<bool> damage_bound_entries(std::span<const RenderStep> plan, std::size_t count) {
  std::vector<bool> bound(count, true);
  const auto unbind = [&](std::size_t entry) {
    if (entry < count) bound[entry] = false;
  };
  const auto bound_target = [&](const RenderTarget& target) {
    return !target.to_layer || (target.entry < count && bound[target.entry]);
  };
  // From the last step back: what a step reads is needed wherever its result is.
  for (auto step = plan.rbegin(); step != plan.rend(); ++step) {
    std::visit(
        [&](const auto& s) {
          using T = std::decay_t<decltype(s)>;
          if constexpr (std::is_same_v<T, RenderStep::Blur>) {
            // Blurs of the scene or the kept copy leave `source` at 0 without reading entry 0,
            // which must keep its flag.
            if (!s.from_scene && !s.from_kept) unbind(s.source);
          } else if constexpr (std::is_same_v<T, RenderStep::PostProcess>) {
            // Both lists are checked, so an effect in neither, such as 7, also unbinds its source.
            if (!keeps_pixels_local(s.effect_type) || moves_pixels(s.effect_type) || !bound_target(s.target)) {
              unbind(s.source);
            }
          } else if constexpr (!std::is_same_v<T, RenderStep::Draw>) {
            if (!bound_target(s.target)) unbind(s.source);
          }
        },
        step->value);
  }
  return bound;
}

}  // namespace qelt2::gpu::renderer
