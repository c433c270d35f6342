#pragma once

#include <array>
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

  // The curve named by a style text ("ease-in-out-cubic"); unknown names give the default curve.
  static Easing parse(std::string_view text);

  bool operator==(const Easing&) const = default;
};

}  // namespace qelt2::animation
