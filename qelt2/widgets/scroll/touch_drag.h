#pragma once

// The finger that drags a scroll container's content: the touch that started last inside it is
// followed until it lifts, and each of its moves gives how far the content moves, against the
// finger.

#include <cstdint>
#include <optional>

#include "qelt2/core/geometry.h"

namespace qelt2::widgets::scroll {

class TouchDrag {
 public:
  void start(std::uint64_t id, Point p);
  // The content's move for a move of the followed finger; none for any other touch.
  std::optional<Point> move(std::uint64_t id, Point p);
  // True when the followed finger lifted.
  bool end(std::uint64_t id);

 private:
  std::optional<std::uint64_t> id_;
  Point last_;
};

}  // namespace qelt2::widgets::scroll
