/*
 * Turns reported window moves into snapping and group moves. `window_moved` is the entry: it
 * records positions, carries the moved window's group along, then asks `find_snap` for a better
 * place. A changed place is requested from the host and leads to `attach`; an unchanged one leads
 * to `detach_if_far`. The record in `positions_` is shared by these steps and updated along with
 * each requested move, so that the report caused by such a move is recognised as nothing new.
 */
#include "qelt2/window/snapping.h"

#include <algorithm>
#include <cstdlib>

#include "qelt2/core/saturating.h"

namespace qelt2::window {

namespace {

// Edge arithmetic in 64 bits: positions and sizes near their limits must not wrap.
int64_t distance(int64_t a, int64_t b) { return std::llabs(a - b); }

// Values outside the 32-bit range stop at its ends: INT32_MAX + 20 becomes INT32_MAX.
int32_t to_position(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

WindowSnapping::WindowSnapping(std::optional<float> snap_distance) {
  // Otherwise `distance_` stays empty; `window_moved` returns early then, which is what lets the
  // private helpers dereference it unchecked.
  if (snap_distance) distance_ = saturating_cast<int32_t>(*snap_distance);
}

std::optional<Position> WindowSnapping::recorded_position(WindowId id) const {
  auto found = positions_.find(id);
  if (found == positions_.end()) return std::nullopt;
  return found->second;
}

// The index holds only until `groups_` is changed. A window is in at most one group, because
// `attach` merges two groups rather than listing it twice.
std::optional<size_t> WindowSnapping::group_of(WindowId id) const {
  for (size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].contains(id)) return i;
  }
  return std::nullopt;
}

void WindowSnapping::window_moved(WindowId moved, Position position, SnapWindows& windows) {
  if (!distance_) return;
  // Must be read before the lines below overwrite the record, since the group's shift is computed
  // from it.
  std::optional<Position> old = recorded_position(moved);
  positions_[moved] = position;
  std::vector<WindowRect> rects = windows.window_rects();
  // This covers the moved window too, whose listed place replaces the reported one. Windows
  // missing from the list keep their last record.
  for (const auto& rect : rects) positions_[rect.id] = Position{rect.x, rect.y};
  auto self = std::find_if(rects.begin(), rects.end(), [&](const WindowRect& r) { return r.id == moved; });
  if (self == rects.end()) return;
  WindowRect rect = *self;

  // A first report has no old position and shifts nobody; neither does one that repeats the
  // recorded position.
  if (old && *old != position) move_group(moved, *old, position, windows);

  Snap snap = find_snap(rect, rects);
  // Also true when the window already lies edge to edge, so the report following a snap requests
  // no further move.
  if (snap.position == Position{rect.x, rect.y}) {
    detach_if_far(moved, snap.position);
    return;
  }
  windows.set_window_position(moved, snap.position);
  positions_[moved] = snap.position;
  if (snap.target) attach(moved, *snap.target);
}

// Shifts the other members by the same difference, keeping their arrangement: a move from x 700 to
// 750 takes a partner from 400 to 450.
void WindowSnapping::move_group(WindowId moved, Position old_position, Position new_position,
                                SnapWindows& windows) {
  auto group = group_of(moved);
  if (!group) return;
  int64_t dx = int64_t{new_position.x} - old_position.x;
  int64_t dy = int64_t{new_position.y} - old_position.y;
  for (WindowId member : groups_[*group]) {
    auto known = positions_.find(member);
    if (member == moved || known == positions_.end()) continue;
    Position target{to_position(known->second.x + dx), to_position(known->second.y + dy)};
    windows.set_window_position(member, target);
    // Recorded at once, so the partner's own report shows no difference and does not shift the
    // group again.
    known->second = target;
  }
}

// Each window is compared with the original rectangle, not with a place already snapped to. Per
// axis a later match overwrites an earlier one, and `target` is the last window that matched. The
// distance test is strict: with 10, edges 9 apart snap and edges 10 apart do not.
WindowSnapping::Snap WindowSnapping::find_snap(const WindowRect& w, const std::vector<WindowRect>& rects) const {
  const int64_t d = *distance_;
  const int64_t x = w.x, y = w.y, width = w.w, height = w.h;
  int64_t new_x = x, new_y = y;
  std::optional<WindowId> target;
  for (const auto& o : rects) {
    if (o.id == w.id) continue;
    const int64_t ox = o.x, oy = o.y, ow = o.w, oh = o.h;
    // Strict on both sides, so windows that merely touch at an edge do not count as overlapping.
    bool overlap_vertically = y < oy + oh && y + height > oy;
    bool overlap_horizontally = x < ox + ow && x + width > ox;
    bool side_by_side = false;
    bool stacked = false;
    // A 300 wide window at x 395 has its right edge at 695; against a left edge at 700 that is 5
    // away, so x becomes 400.
    if (overlap_vertically && distance(x + width, ox) < d) {
      new_x = ox - width;  // our right edge against its left edge
      side_by_side = true;
    }
    if (overlap_vertically && distance(x, ox + ow) < d) {
      new_x = ox + ow;
      side_by_side = true;
    }
    if (overlap_horizontally && distance(y + height, oy) < d) {
      new_y = oy - height;  // our bottom against its top
      stacked = true;
    }
    if (overlap_horizontally && distance(y, oy + oh) < d) {
      new_y = oy + oh;
      stacked = true;
    }
    // Tops are aligned only once the sides have snapped: with distance 10, a top at 106 moves to
    // 100, one at 112 stays.
    if (overlap_vertically && side_by_side && distance(y, oy) < d) new_y = oy;
    if (overlap_horizontally && stacked && distance(x, ox) < d) new_x = ox;
    if (side_by_side || stacked) target = o.id;
  }
  return Snap{Position{to_position(new_x), to_position(new_y)}, target};
}

// Compares top-left corners, not the gap between edges. One member within nine distances on both
// axes is enough to stay: with 10, that is up to 90 each way.
void WindowSnapping::detach_if_far(WindowId moved, Position position) {
  auto group = group_of(moved);
  if (!group) return;
  const int64_t reach = int64_t{9} * *distance_;
  for (WindowId member : groups_[*group]) {
    auto known = positions_.find(member);
    if (member == moved || known == positions_.end()) continue;
    if (distance(position.x, known->second.x) <= reach && distance(position.y, known->second.y) <= reach) return;
  }
  for (auto& g : groups_) g.erase(moved);
  // A group of one has nobody to carry along and is dissolved.
  std::erase_if(groups_, [](const Group& g) { return g.size() < 2; });
}

void WindowSnapping::attach(WindowId moved, WindowId target) {
  auto own = group_of(moved);
  auto theirs = group_of(target);
  if (!own && !theirs) {
    groups_.push_back(Group{moved, target});
  } else if (own && !theirs) {
    groups_[*own].insert(target);
  } else if (!own && theirs) {
    groups_[*theirs].insert(moved);
  } else if (*own != *theirs) {
    // The union is copied out before either group is erased, and the higher index goes first so
    // that the lower one still points at its group.
    Group merged = groups_[*own];
    merged.insert(groups_[*theirs].begin(), groups_[*theirs].end());
    groups_.erase(groups_.begin() + static_cast<ptrdiff_t>(std::max(*own, *theirs)));
    groups_.erase(groups_.begin() + static_cast<ptrdiff_t>(std::min(*own, *theirs)));
    groups_.push_back(std::move(merged));
  }
}

}  // namespace qelt2::window
