#pragma once

#include <cstdint>
#include <string_view>

namespace qelt2::zss {

// What a transition or keyframe animation interpolates for a property.
enum class AnimKind : std::uint8_t { Color = 0, Scalar = 1, Shadow = 2, Filter = 3, None = 4 };

AnimKind anim_property_id(std::string_view property);

}  // namespace qelt2::zss
