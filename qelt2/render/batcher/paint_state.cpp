/*
 * Follows the transform and opacity through a list, saving the current value at each push and
 * restoring it at the matching pop.
 */
#include "qelt2/render/batcher/paint_state.h"

#include <type_traits>

namespace qelt2::render::batcher {

void PaintState::reset() {
  transform_ = {};
  transform_stack_.clear();
  opacity_ = 1;
  opacity_stack_.clear();
}

// Returns whether the command was a change of state; the caller handles the others itself.
bool PaintState::apply(const display_list::DrawCommand& command) {
  using DrawCommand = display_list::DrawCommand;
  return std::visit(
      [&](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, DrawCommand::PushTransform>) {
          transform_stack_.push_back(transform_);
          transform_ = transform_.then_local(c.matrix);
        } else if constexpr (std::is_same_v<T, DrawCommand::PopTransform>) {
          // A pop without a push leaves the transform as it is.
          if (!transform_stack_.empty()) {
            transform_ = transform_stack_.back();
            transform_stack_.pop_back();
          }
        } else if constexpr (std::is_same_v<T, DrawCommand::PushOpacity>) {
          opacity_stack_.push_back(opacity_);
          // Factors multiply, so 0.5 inside 0.5 gives 0.25. The saved value allows a return even
          // from a factor of 0.
          opacity_ *= c.factor;
        } else if constexpr (std::is_same_v<T, DrawCommand::PopOpacity>) {
          if (!opacity_stack_.empty()) {
            opacity_ = opacity_stack_.back();
            opacity_stack_.pop_back();
          }
        } else {
          return false;
        }
        return true;
      },
      command.kind);
}

}  // namespace qelt2::render::batcher
