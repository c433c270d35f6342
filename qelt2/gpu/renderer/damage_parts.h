#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "qelt2/gpu/renderer/ink.h"

namespace qelt2::gpu::renderer {

// A frame's damage as a few rectangles apart: changes far from each other, such as a value in
// a card and a marker on a map, are each redrawn in a rectangle of their own instead of in the
// one box around them. The rectangles never overlap.
class DamageParts {
 public:
  // Beyond this many, the two whose box adds the least are drawn as one.
  static constexpr std::size_t MAX_PARTS = 6;
  // Each part runs the whole frame's passes again: two parts whose box adds at most about this
  // many pixels are cheaper drawn as one.
  static constexpr std::uint64_t MERGE_SLACK = 128 * 128;

  DamageParts() = default;
  explicit DamageParts(const Ink& ink) { add(ink); }

  // Takes in the ink; a part that overlaps it or lies close enough becomes one with it.
  void add(const Ink& ink);
  std::span<const Ink> parts() const { return parts_; }
  // The box around every part.
  Ink bounds() const;
  bool empty() const { return parts_.empty(); }
  // The pixels of all parts, as the passes cover them.
  std::uint64_t area() const;

 private:
  std::vector<Ink> parts_;
};

std::uint64_t ink_area(const Ink& ink);

}  // namespace qelt2::gpu::renderer
