#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

namespace qelt2::animation {

// An easing curve: a variant number and four parameters. Only `CubicBezier` reads the
// parameters (x1, y1, x2, y2); `Steps` keeps its step count in the first parameter word.
struct Easing {
  enum class Kind : std::uint32_t {
    Linear = 0,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    CubicBezier,
    Steps,
  };

  Kind kind = Kind::Linear;
  std::array<float, 4> params{};

  static constexpr Easing cubic_bezier(float x1, float y1, float x2, float y2) {
    return {Kind::CubicBezier, {x1, y1, x2, y2}};
  }

  // n equal steps; the count sits in the first parameter word as an unsigned integer.
  static constexpr Easing steps(std::uint32_t n) { return {Kind::Steps, {std::bit_cast<float>(n), 0, 0, 0}}; }

  // The eased progress of t, clamped into [0, 1] first; the result itself is not clamped.
  float apply(float t) const;

  // The curve named by a style text ("ease-in-out-cubic"); unknown names give the default curve.
  static Easing parse(std::string_view text);

  bool operator==(const Easing&) const = default;
};

}  // namespace qelt2::animation
