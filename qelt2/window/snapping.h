#pragma once

#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "qelt2/window/window_geometry.h"

namespace qelt2::window {

// A window as the snapping sees it: outer position and outer size, physical pixels.
struct WindowRect {
  WindowId id = 0;
  int32_t x = 0;
  int32_t y = 0;
  uint32_t w = 0;
  uint32_t h = 0;
};

// What the handler offers the snapping of the windows it owns.
class SnapWindows {
 public:
  virtual ~SnapWindows() = default;
  // The windows whose outer position can be read, the main window first.
  virtual std::vector<WindowRect> window_rects() = 0;
  virtual void set_window_position(WindowId id, Position position) = 0;
};

// Magnetic window edges: a moved window snaps against another one's edge within the snap
// distance and joins its group; moving a member moves the group; moving well away detaches.
class WindowSnapping {
 public:
  using Group = std::set<WindowId>;

  // Without a distance every moved event is ignored.
  explicit WindowSnapping(std::optional<float> snap_distance);

  // The window library reported that `moved` now lies at `position`.
  void window_moved(WindowId moved, Position position, SnapWindows& windows);

  const std::vector<Group>& groups() const { return groups_; }
  std::optional<Position> recorded_position(WindowId id) const;

 private:
  struct Snap {
    Position position;
    std::optional<WindowId> target;
  };

  void move_group(WindowId moved, Position old_position, Position new_position, SnapWindows& windows);
  Snap find_snap(const WindowRect& moved, const std::vector<WindowRect>& rects) const;
  void detach_if_far(WindowId moved, Position position);
  void attach(WindowId moved, WindowId target);
  std::optional<size_t> group_of(WindowId id) const;

  std::optional<int32_t> distance_;
  std::unordered_map<WindowId, Position> positions_;
  std::vector<Group> groups_;
};

}  // namespace qelt2::window
