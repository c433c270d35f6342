/*
 * Evaluates easing curves and reads them from style text. Parsing trims the text, looks it up in a
 * table of names, then tries the cubic-bezier form and otherwise falls back to a default curve.
 * Evaluation clamps the progress into [0, 1] and switches on the kind, with helpers for the power,
 * bounce, Bezier and step families.
 */
#include "qelt2/animation/easing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "qelt2/core/number_parse.h"
#include "qelt2/core/split.h"
#include "qelt2/core/unicode.h"

namespace qelt2::animation {

namespace {

using Kind = Easing::Kind;

// Names are matched exactly and with case. The Quart, Quint, Expo, Circ and Steps kinds have no
// entry here, so a text such as "ease-in-quart" ends at the default curve.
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

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float C1 = 1.70158f;
constexpr float C2 = C1 * 1.525f;
// Being C1 + 1, it makes the back curve end at C3 - C1 = 1.
constexpr float C3 = C1 + 1;
// The sine arguments use 10t with C4 and 20t with C5, so one oscillation lasts 0.3 of the progress
// with C4 and 0.225 with C5.
constexpr float C4 = 2 * kPi / 3;
constexpr float C5 = 2 * kPi / 4.5f;

// Four parabolas with the same factor k = d * d, so the first one reaches exactly 1 at x = 1/d.
// For x = 0.5 the second applies: x becomes about -0.04545, and k * x * x + 0.75 gives 0.765625.
float bounce_out(float x) {
  constexpr float k = 7.5625f;
  constexpr float d = 2.75f;
  if (x < 1 / d) return k * x * x;
  if (x < 2 / d) {
    x -= 1.5f / d;
    return k * x * x + 0.75f;
  }
  if (x < 2.5f / d) {
    x -= 2.25f / d;
    return k * x * x + 0.9375f;
  }
  x -= 2.625f / d;
  return k * x * x + 0.984375f;
}

// Newton steps on x(s) = t from s = t; no error tolerance, only the step count and a flat
// derivative stop it.
float solve_cubic_bezier(const std::array<float, 4>& p, float t) {
  const auto [x1, y1, x2, y2] = p;
  float s = t;
  for (int i = 0; i < 8; ++i) {
    const float u = 1 - s;
    const float dx = 3 * u * u * x1 + 6 * u * s * (x2 - x1) + 3 * s * s * (1 - x2);
    // With x1 = 0 and t = 0 the derivative is 0 at once; stopping here avoids the division and
    // leaves s at 0.
    if (std::fabs(dx) < 1e-7f) break;
    const float x = 3 * u * u * s * x1 + 3 * u * s * s * x2 + s * s * s;
    // A step may overshoot where the slope is small; the clamp keeps s on the part of the curve
    // between its end points.
    s = std::clamp(s - (x - t) / dx, 0.0f, 1.0f);
  }
  const float u = 1 - s;
  // The solved s is put into the y polynomial, whose end points are fixed at 0 and 1.
  return 3 * u * u * s * y1 + 3 * u * s * s * y2 + s * s * s;
}

float steps_curve(const std::array<float, 4>& p, float t) {
  // The word holds the bits of an integer, not a float value, so it must be read back with the
  // same cast that Easing::steps used.
  const auto n = std::bit_cast<std::uint32_t>(p[0]);
  if (n == 0) return t;
  // The last step is held at 1: floor(n) / (n - 1) would overshoot at t = 1.
  if (t >= 1) return 1;
  const float count = static_cast<float>(n);
  // With four steps, t = 0.3 gives floor(1.2) / 3 = 1/3, and 1 is reached from t = 0.75 on. The
  // lower bound of 1 prevents a division by zero for a single step, which stays at 0 until t = 1.
  return std::floor(t * count) / std::max(count - 1, 1.0f);
}

float ipow(float x, int k) {
  float r = 1;
  for (int i = 0; i < k; ++i) r *= x;
  return r;
}

float in_power(float t, int k) { return ipow(t, k); }
float out_power(float t, int k) { return 1 - ipow(1 - t, k); }
// 2t², 4t³, 8t⁴, 16t⁵ up to the middle, mirrored after it.
float in_out_power(float t, int k) {
  // For k = 3, t = 0.25 gives 4 * 0.015625 = 0.0625, and t = 0.8 gives 1 - 0.4³ / 2 = 0.968.
  return t < 0.5f ? ipow(2, k - 1) * ipow(t, k) : 1 - ipow(2 - 2 * t, k) / 2;
}

// Expects t within [0, 1], as apply ensures; beyond 1 the circular curves would take the root of a
// negative number.
float evaluate(const Easing& e, float t) {
  switch (e.kind) {
    case Kind::Linear: return t;
    case Kind::EaseInSine: return 1 - std::cos(t * kPi / 2);
    case Kind::EaseOutSine: return std::sin(t * kPi / 2);
    case Kind::EaseInOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Kind::EaseInQuad: return in_power(t, 2);
    case Kind::EaseOutQuad: return out_power(t, 2);
    case Kind::EaseInOutQuad: return in_out_power(t, 2);
    case Kind::EaseInCubic: return in_power(t, 3);
    case Kind::EaseOutCubic: return out_power(t, 3);
    case Kind::EaseInOutCubic: return in_out_power(t, 3);
    case Kind::EaseInQuart: return in_power(t, 4);
    case Kind::EaseOutQuart: return out_power(t, 4);
    case Kind::EaseInOutQuart: return in_out_power(t, 4);
    case Kind::EaseInQuint: return in_power(t, 5);
    case Kind::EaseOutQuint: return out_power(t, 5);
    case Kind::EaseInOutQuint: return in_out_power(t, 5);
    // The exponential is still 2^-10, about 0.001, at t = 0, so the end point is returned
    // separately to be exact. The same holds for EaseOutExpo at t = 1.
    case Kind::EaseInExpo: return t == 0 ? 0 : std::exp2(10 * t - 10);
    case Kind::EaseOutExpo: return t == 1 ? 1 : 1 - std::exp2(-10 * t);
    case Kind::EaseInOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
    case Kind::EaseInCirc: return 1 - std::sqrt(1 - t * t);
    case Kind::EaseOutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Kind::EaseInOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - (2 * t) * (2 * t))) / 2
                      : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    // The negative square term wins early on, so the curve first dips below zero: t = 0.5 gives
    // about -0.0877.
    case Kind::EaseInBack: return C3 * t * t * t - C1 * t * t;
    case Kind::EaseOutBack: {
      const float u = t - 1;
      return 1 + C3 * u * u * u + C1 * u * u;
    }
    case Kind::EaseInOutBack: {
      // At t = 0.5 both halves give 0.5, because the C2 terms cancel there.
      if (t < 0.5f) return (2 * t) * (2 * t) * ((C2 + 1) * 2 * t - C2) / 2;
      const float u = 2 * t - 2;
      return (u * u * ((C2 + 1) * u + C2) + 2) / 2;
    }
    case Kind::EaseInElastic:
      if (t == 0 || t == 1) return t;
      // At t = 0.5 the amplitude is 2^-5 and the sine is 0.5, which gives -0.015625.
      return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * C4);
    case Kind::EaseOutElastic:
      if (t == 0 || t == 1) return t;
      return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * C4) + 1;
    case Kind::EaseInOutElastic:
      if (t == 0 || t == 1) return t;
      if (t < 0.5f) return -std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * C5) / 2;
      return std::exp2(10 - 20 * t) * std::sin((20 * t - 11.125f) * C5) / 2 + 1;
    case Kind::EaseInBounce: return 1 - bounce_out(1 - t);
    case Kind::EaseOutBounce: return bounce_out(t);
    // Each half runs a bounce at double speed and half height: t = 0.25 gives (1 -
    // bounce_out(0.5)) / 2 = 0.1171875.
    case Kind::EaseInOutBounce: return t < 0.5f ? (1 - bounce_out(1 - 2 * t)) / 2 : (1 + bounce_out(2 * t - 1)) / 2;
    case Kind::CubicBezier: return solve_cubic_bezier(e.params, t);
    case Kind::Steps: return steps_curve(e.params, t);
  }
  // Reached only when kind holds a number outside the enumerators.
  return t;
}

constexpr Easing kDefaultCurve = Easing::cubic_bezier(0.25f, 0.1f, 0.25f, 1);

bool is_comma(char c) { return c == ','; }

// "cubic-bezier(x1, y1, x2, y2)": four finite numbers, both x within [0, 1] so that the curve
// stays a function of time.
std::optional<Easing> parse_cubic_bezier(std::string_view text) {
  constexpr std::string_view open = "cubic-bezier(";
  if (!text.starts_with(open) || !text.ends_with(')')) return std::nullopt;
  // The prefix does not end in ')', so a text that passed both checks is longer than the prefix
  // and this length cannot underflow.
  const std::string_view inner = text.substr(open.size(), text.size() - open.size() - 1);
  const std::vector<std::string_view> pieces = split_outside_brackets(inner, is_comma, "", "");
  if (pieces.size() != 4) return std::nullopt;
  std::array<float, 4> p{};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto value = parse_finite_f32(unicode::trim(pieces[i]));
    if (!value) return std::nullopt;
    p[i] = *value;
  }
  const auto in_unit = [](float x) { return x >= 0 && x <= 1; };
  // Only the x values are limited; a y such as -0.55 or 1.55 is accepted and lets the curve
  // overshoot.
  if (!in_unit(p[0]) || !in_unit(p[2])) return std::nullopt;
  return Easing::cubic_bezier(p[0], p[1], p[2], p[3]);
}

}  // namespace

float Easing::apply(float t) const {
  // max then min, so NaN becomes 0 the way the two-step clamp does it.
  t = std::fmin(std::fmax(t, 0.0f), 1.0f);
  return evaluate(*this, t);
}

Easing Easing::parse(std::string_view text) {
  const std::string_view name = unicode::trim(text);
  for (const auto& [curve_name, curve] : kNamedCurves) {
    if (curve_name == name) return curve;
  }
  // The trimmed text is passed on, because the prefix and the closing bracket are checked at its
  // very ends.
  return parse_cubic_bezier(name).value_or(kDefaultCurve);
}

}  // namespace qelt2::animation
