#pragma once

#include <cstdint>

#include "qelt2/widget/tree/layout/geometry.h"
#include "qelt2/widget/tree/layout/size_request.h"

namespace qelt2::widget::tree::layout {

// What the measure pass hands a node; +infinity marks an unbounded maximum. Percentage sizes
// refer to the available size.
struct Constraints {
  float available_width = 0;
  float available_height = 0;
  float min_width = 0;
  float max_width = 0;
  float min_height = 0;
  float max_height = 0;
  bool operator==(const Constraints&) const = default;
};

// Available = minimum = maximum = the size on each axis.
Constraints tight(Size size);

// The measure-cache key of the constraints: SipHash-1-3 over the bit patterns of the four
// bounds and the available size. The available size counts because percentage sizes depend on it.
std::uint64_t hash_measure_key(const Constraints& c);

// Fits an intrinsic size into the constraints; a size that is not finite becomes the finite
// maximum, else 100 by 40. A NaN maximum is a broken invariant.
Size constrain(const Constraints& c, float width, float height);
// As constrain, but an axis that the element requested a size on is not clamped.
Size constrain_unrequested(const Constraints& c, const SizeRequest& request, float width, float height);

// Clamps between the minimum (lowered to the maximum) and the maximum; a NaN maximum stops the
// program, since every maximum that reaches here is the toolkit's own.
float clamp_to(float value, float min, float max);

}  // namespace qelt2::widget::tree::layout
