#pragma once

#include <cstdint>
#include <optional>

#include "qelt2/zss/computed_style.h"

namespace qelt2::widgets {

// A width or height a widget value asks for: pixels, a percentage of the available size, or
// whatever the widget measures by itself.
struct SizeSpec {
  enum class Kind : std::uint8_t { Px = 0, Percent = 1, Auto = 2 };

  static constexpr SizeSpec px(float value) { return {Kind::Px, value}; }
  static constexpr SizeSpec percent(float value) { return {Kind::Percent, value}; }
  static SizeSpec from_style(const zss::StyleSize& size);

  Kind kind = Kind::Auto;
  float value = 0;
  bool operator==(const SizeSpec&) const = default;
};

// The length asked for under a maximum, none for Auto; a percentage of an unbounded maximum is 0.
std::optional<float> resolve_size(const SizeSpec& spec, float max);

}  // namespace qelt2::widgets
