/*
 * Turns gradient text into a Gradient with linear colours, or none. parse_gradient matches the
 * function name, splits the arguments at outer commas and lets that kind's geometry function look
 * at the first one. If that argument described geometry it is dropped, otherwise it is read as a
 * colour stop like the rest. One unreadable colour rejects the whole gradient, while an unreadable
 * centre falls back to the middle. Nothing is kept between calls.
 */
#include "qelt2/zss/parser/gradient.h"

#include <string>
#include <tuple>

#include "qelt2/core/number_parse.h"
#include "qelt2/core/split.h"
#include "qelt2/core/unicode.h"
#include "qelt2/zss/parser/color.h"
#include "qelt2/zss/parser/utils.h"

namespace qelt2::zss {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr std::pair<float, float> kCentre{0.5f, 0.5f};

// Angles in degrees, clockwise from the top. Both word orders of a corner are listed because the
// lookup compares whole strings.
constexpr std::pair<std::string_view, float> kDirections[] = {
    {"to top", 0},           {"to right", 90},          {"to bottom", 180},       {"to left", 270},
    {"to top right", 45},    {"to right top", 45},      {"to bottom right", 135}, {"to right bottom", 135},
    {"to bottom left", 225}, {"to left bottom", 225},   {"to top left", 315},     {"to left top", 315},
};

constexpr std::pair<std::string_view, std::pair<float, float>> kPositionKeywords[] = {
    {"top", {0.5f, 0}}, {"bottom", {0.5f, 1}}, {"left", {0, 0.5f}}, {"right", {1, 0.5f}}, {"center", kCentre},
};

bool is_comma(char c) { return c == ','; }

// The text after the first `marker`, or none.
std::optional<std::string_view> after_first(std::string_view text, std::string_view marker) {
  const std::size_t at = text.find(marker);
  if (at == std::string_view::npos) return std::nullopt;
  return text.substr(at + marker.size());
}

std::optional<float> linear_angle(std::string_view first) {
  if (const auto angle = parse_angle(first)) return angle;
  const std::string lower = unicode::to_lower(unicode::trim(first));
  for (const auto& [direction, angle] : kDirections) {
    if (direction == lower) return angle;
  }
  return std::nullopt;
}

// The geometry of each kind from the first argument; `consumed` tells whether it described one.
Gradient linear_geometry(std::string_view first, bool& consumed) {
  const auto angle = linear_angle(first);
  consumed = angle.has_value();
  return LinearGradient{angle.value_or(180.0f), {}};
}

Gradient radial_geometry(std::string_view first, bool& consumed) {
  const std::string lower = unicode::to_lower(first);
  const bool circle = lower.contains("circle");
  // "at " must start the text or follow a space, so a word that merely contains those letters is
  // still taken as a stop.
  consumed = circle || lower.contains("ellipse") || lower.starts_with("at ") || lower.contains(" at ");
  RadialGradient gradient;
  if (!consumed) return gradient;
  gradient.shape = circle ? RadialShape::Circle : RadialShape::Ellipse;
  if (const auto centre = after_first(lower, "at ")) {
    std::tie(gradient.center_x, gradient.center_y) = parse_gradient_position(*centre);
  }
  return gradient;
}

float conic_start_angle(std::string_view lower) {
  const auto from = after_first(lower, "from ");
  if (!from) return 0;
  // Cutting at " at " leaves "45deg" of "45deg at 25% 75%". With no centre, find gives npos and
  // substr keeps the whole rest.
  return parse_angle(from->substr(0, from->find(" at "))).value_or(0.0f);
}

Gradient conic_geometry(std::string_view first, bool& consumed) {
  const std::string lower = unicode::to_lower(first);
  consumed = lower.starts_with("from ") || lower.starts_with("at ") || lower.contains(" at ");
  ConicGradient gradient;
  if (!consumed) return gradient;
  gradient.from_angle = conic_start_angle(lower);
  if (const auto centre = after_first(lower, "at ")) {
    std::tie(gradient.center_x, gradient.center_y) = parse_gradient_position(*centre);
  }
  return gradient;
}

struct GradientFunction {
  std::string_view prefix;
  Gradient (*geometry)(std::string_view first, bool& consumed);
};

constexpr GradientFunction kFunctions[] = {
    {"linear-gradient(", linear_geometry},
    {"radial-gradient(", radial_geometry},
    {"conic-gradient(", conic_geometry},
};

// A stop position: N% is N / 100, a bare number stays as written.
std::optional<float> parse_stop_position(std::string_view text) {
  if (text.ends_with('%')) {
    const auto percent = parse_finite_f32(text.substr(0, text.size() - 1));
    if (!percent) return std::nullopt;
    return *percent / 100.0f;
  }
  return parse_finite_f32(text);
}

std::optional<GradientStop> parse_color_stop(std::string_view arg) {
  std::string_view color_text = arg;
  std::string_view position_text;
  const std::size_t close = arg.find(')');
  // A bracketed colour holds spaces of its own, so its end is the ')' and not the last space:
  // "rgba(0, 0, 0, 0.5) 10%" splits into the colour and "10%".
  if ((arg.starts_with("rgb(") || arg.starts_with("rgba(")) && close != std::string_view::npos) {
    color_text = arg.substr(0, close + 1);
    position_text = unicode::trim(arg.substr(close + 1));
  } else if (const std::size_t space = arg.rfind(' '); space != std::string_view::npos) {
    const std::string_view last = unicode::trim(arg.substr(space + 1));
    // The last word is cut off only when it looks like a position. In "red 50px" it stays with the
    // colour, which then fails to parse.
    if (last.ends_with('%') || parse_finite_f32(last)) {
      position_text = last;
      color_text = unicode::trim(arg.substr(0, space));
    }
  }
  const auto color = parse_color(color_text);
  if (!color) return std::nullopt;
  GradientStop stop;
  stop.color = srgb_to_linear(*color);
  if (!position_text.empty()) stop.position = parse_stop_position(position_text);
  return stop;
}

// Relies on each gradient kind having a stops member. The spelled-out reference return type keeps
// the lambda from returning a copy.
std::vector<GradientStop>& stops_of(Gradient& gradient) {
  return std::visit([](auto& kind) -> std::vector<GradientStop>& { return kind.stops; }, gradient);
}

}  // namespace

std::vector<std::string_view> split_gradient_args(std::string_view text) {
  auto args = split_outside_brackets(text, is_comma, "(", ")");
  for (auto& arg : args) arg = unicode::trim(arg);
  // Just one trailing empty piece goes, so "a, , b," keeps its middle one. back() relies on the
  // split giving at least one piece, even for empty text.
  if (args.back().empty()) args.pop_back();
  return args;
}

std::optional<float> parse_angle(std::string_view text) {
  // Order matters: "100grad" also ends in "rad", so "grad" comes first. 100 grad is 100 * 0.9 = 90
  // degrees.
  constexpr std::pair<std::string_view, float> kUnits[] = {
      {"deg", 1.0f}, {"turn", 360.0f}, {"grad", 360.0f / 400.0f}, {"rad", kDegreesPerRadian}};
  text = unicode::trim(text);
  for (const auto& [suffix, factor] : kUnits) {
    if (!text.ends_with(suffix)) continue;
    const auto number = parse_finite_f32(unicode::trim(text.substr(0, text.size() - suffix.size())));
    if (!number) return std::nullopt;
    return *number * factor;
  }
  return parse_finite_f32(text);
}

float parse_position_component(std::string_view text) {
  text = unicode::trim(text);
  if (text == "top" || text == "left") return 0;
  if (text == "right" || text == "bottom") return 1;
  if (text == "center") return 0.5f;
  std::optional<float> value;
  if (text.ends_with('%')) {
    value = parse_finite_f32(text.substr(0, text.size() - 1));
    if (value) *value /= 100.0f;
  } else if (text.ends_with("px")) {
    value = parse_finite_f32(text.substr(0, text.size() - 2));
  } else {
    value = parse_finite_f32(text);
  }
  // Anything unreadable centres the axis, so "abc 1" gives 0.5 and 1 instead of failing.
  return value.value_or(0.5f);
}

std::pair<float, float> parse_gradient_position(std::string_view text) {
  text = unicode::trim(text);
  // A lone keyword must be matched as a pair first: "top" means 0.5, 0 here, while as a single
  // component it would set both axes to 0.
  for (const auto& [keyword, position] : kPositionKeywords) {
    if (keyword == text) return position;
  }
  const auto words = split_whitespace(text);
  if (words.empty()) return kCentre;
  if (words.size() == 1) {
    const float both = parse_position_component(words[0]);
    return {both, both};
  }
  return {parse_position_component(words[0]), parse_position_component(words[1])};
}

std::optional<std::vector<GradientStop>> parse_color_stops(const std::vector<std::string_view>& args) {
  // Counted before any parsing, with empty arguments included, so an oversized list costs no
  // colour work.
  if (args.size() > kMaxGradientStops) return std::nullopt;
  std::vector<GradientStop> stops;
  for (std::string_view arg : args) {
    arg = unicode::trim(arg);
    if (arg.empty()) continue;
    auto stop = parse_color_stop(arg);
    if (!stop) return std::nullopt;
    stops.push_back(*stop);
  }
  return stops;
}

std::optional<Gradient> parse_gradient(std::string_view text) {
  text = unicode::trim(text);
  for (const auto& function : kFunctions) {
    if (!text.starts_with(function.prefix) || !text.ends_with(')')) continue;
    // The prefix ends in '(' and the text in ')', so the two cannot overlap and the length
    // computed here cannot go below zero.
    const auto args = split_gradient_args(text.substr(function.prefix.size(), text.size() - function.prefix.size() - 1));
    if (args.size() < 2) return std::nullopt;
    bool consumed = false;
    Gradient gradient = function.geometry(args.front(), consumed);
    auto stops = parse_color_stops(std::vector<std::string_view>(args.begin() + (consumed ? 1 : 0), args.end()));
    // The minimum is checked again since geometry may have used one argument: "90deg, red" passes
    // the first check and leaves a single stop.
    if (!stops || stops->size() < 2) return std::nullopt;
    stops_of(gradient) = std::move(*stops);
    return gradient;
  }
  return std::nullopt;
}

}  // namespace qelt2::zss
