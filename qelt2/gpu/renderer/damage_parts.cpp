/*
 * Folds each new ink into the boxes it overlaps or nearly touches, so the list stays short and
 * disjoint.
 */
#include "qelt2/gpu/renderer/damage_parts.h"

#include <limits>

namespace qelt2::gpu::renderer {

namespace {

// The pixels that drawing the two as one box adds to drawing each alone; 0 when they overlap.
std::uint64_t merge_cost(const Ink& a, const Ink& b) {
  if (!a.intersected(b).empty()) return 0;
  // Two 20 × 20 boxes with 20 pixels between them cost 60 × 20 − 800 = 400.
  const std::uint64_t apart = ink_area(a) + ink_area(b);
  const std::uint64_t together = ink_area(a.united(b));
  return together > apart ? together - apart : 0;
}

}  // namespace

std::uint64_t ink_area(const Ink& ink) { return ink.empty() ? 0 : std::uint64_t{ink.x1 - ink.x0} * (ink.y1 - ink.y0); }

void DamageParts::add(const Ink& ink) {
  if (ink.empty()) return;
  Ink joined = ink;
  // A merged box can reach parts that the ink alone did not.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      if (merge_cost(parts_[i], joined) > MERGE_SLACK) continue;
      joined = joined.united(parts_[i]);
      parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(i));
      merged = true;
      // The erase shifted the indices and `joined` may have grown, so parts already passed over
      // are tried again.
      break;
    }
  }
  if (parts_.size() < MAX_PARTS) {
    parts_.push_back(joined);
    return;
  }
  // At the cap, with every part costing more than the slack, the cheapest one gives up its place.
  std::size_t best = 0;
  std::uint64_t cheapest = std::numeric_limits<std::uint64_t>::max();
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    const std::uint64_t cost = merge_cost(parts_[i], joined);
    if (cost < cheapest) cheapest = cost, best = i;
  }
  const Ink nearest = parts_[best];
  parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(best));
  // One place is free now and merging only frees more, so this call ends in the push above and
  // recurses no further.
  add(nearest.united(joined));
}

Ink DamageParts::bounds() const {
  Ink box;
  for (const Ink& part : parts_) box = box.united(part);
  return box;
}

std::uint64_t DamageParts::area() const {
  std::uint64_t sum = 0;
  for (const Ink& part : parts_) sum += ink_area(part);
  return sum;
}

}  // namespace qelt2::gpu::renderer
