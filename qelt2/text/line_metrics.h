#pragma once

namespace qelt2::text {

// Lines are this many times the font size apart, in measurement and in the drawn runs alike.
inline constexpr float LINE_HEIGHT_FACTOR = 1.3f;

constexpr float line_height(float font_size) { return font_size * LINE_HEIGHT_FACTOR; }

}  // namespace qelt2::text
