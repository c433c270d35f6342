#include "qelt2/animation/easing.h"

#include <utility>

#include "qelt2/core/unicode.h"

namespace qelt2::animation {

namespace {

using Kind = Easing::Kind;

constexpr std::pair<std::string_view, Easing> kNamedCurves[] = {
    {"linear", {Kind::Linear, {}}},
    {"ease-in", Easing::cubic_bezier(0.42f, 0, 1, 1)},
    {"ease-out", Easing::cubic_bezier(0, 0, 0.58f, 1)},
    {"ease-in-out", Easing::cubic_bezier(0.42f, 0, 0.58f, 1)},
    {"ease-in-sine", {Kind::EaseInSine, {}}},
    {"ease-out-sine", {Kind::EaseOutSine, {}}},
    {"ease-in-out-sine", {Kind::EaseInOutSine, {}}},
    {"ease-in-quad", {Kind::EaseInQuad, {}}},
    {"ease-out-quad", {Kind::EaseOutQuad, {}}},
    {"ease-in-out-quad", {Kind::EaseInOutQuad, {}}},
    {"ease-in-cubic", {Kind::EaseInCubic, {}}},
    {"ease-out-cubic", {Kind::EaseOutCubic, {}}},
    {"ease-in-out-cubic", {Kind::EaseInOutCubic, {}}},
    {"ease-in-back", {Kind::EaseInBack, {}}},
    {"ease-out-back", {Kind::EaseOutBack, {}}},
    {"ease-in-out-back", {Kind::EaseInOutBack, {}}},
    {"ease-in-elastic", {Kind::EaseInElastic, {}}},
    {"ease-out-elastic", {Kind::EaseOutElastic, {}}},
    {"ease-in-out-elastic", {Kind::EaseInOutElastic, {}}},
    {"ease-in-bounce", {Kind::EaseInBounce, {}}},
    {"ease-out-bounce", {Kind::EaseOutBounce, {}}},
    {"ease-in-out-bounce", {Kind::EaseInOutBounce, {}}},
};

constexpr Easing kDefaultCurve = Easing::cubic_bezier(0.25f, 0.1f, 0.25f, 1);

}  // namespace

Easing Easing::parse(std::string_view text) {
  const std::string_view name = unicode::trim(text);
  for (const auto& [curve_name, curve] : kNamedCurves) {
    if (curve_name == name) return curve;
  }
  return kDefaultCurve;
}

}  // namespace qelt2::animation
