#pragma once

#include <vector>

#include "qelt2/render/display_list/draw_command.h"

namespace qelt2::render::batcher {

// The transform and opacity in force at a point of a command list, kept by replaying its
// pushes and pops; a pop without its push is ignored.
class PaintState {
 public:
  void reset();
  // Applies a transform or opacity push or pop; false for every other command.
  bool apply(const display_list::DrawCommand& command);

  const display_list::Transform& transform() const { return transform_; }
  float opacity() const { return opacity_; }
  display_list::Point map(display_list::Point p) const {
    return transform_.is_identity() ? p : transform_.apply(p);
  }

 private:
  display_list::Transform transform_;
  std::vector<display_list::Transform> transform_stack_;
  float opacity_ = 1;
  std::vector<float> opacity_stack_;
};

}  // namespace qelt2::render::batcher
