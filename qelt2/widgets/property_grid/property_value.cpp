/*
 * Turns property values into display text and edited text back into values, with one visitor for
 * each direction. The current value picks the parser, so an edit cannot change a row's kind.
 * Colours pass through bytes both ways, and alpha is not kept.
 */
#include "qelt2/widgets/property_grid/property_value.h"

#include <cmath>
#include <cstdint>

#include "qelt2/core/number_format.h"
#include "qelt2/core/number_parse.h"

namespace qelt2::widgets::property_grid {
namespace {

// Far below half a byte, far above the error of byte / 255 in a float.
constexpr double kByteTolerance = 0.001;
// The largest int64 is not representable as a double, so the upper bound is this power of two,
// excluded.
constexpr double kTwoTo63 = 9223372036854775808.0;

// Clamps before the cast, as converting an out-of-range double is undefined. NaN becomes 0,
// because fmax returns its other argument.
std::uint8_t byte_of(double scaled) { return static_cast<std::uint8_t>(std::fmin(std::fmax(scaled, 0.0), 255.0)); }

std::string number_text(double v) {
  // Infinities equal their own trunc and are stopped by the range check; NaN fails the first
  // comparison. Negative zero prints as "0".
  if (v == std::trunc(v) && v >= -kTwoTo63 && v < kTwoTo63) return std::to_string(static_cast<std::int64_t>(v));
  return display_f64(v);
}

struct TextOf {
  std::string operator()(const TextValue& v) const { return v.text; }
  std::string operator()(const NumberValue& v) const { return number_text(v.value); }
  std::string operator()(const BoolValue& v) const { return v.value ? "true" : "false"; }
  std::string operator()(const ColorValue& v) const { return pickers::format_hex(shown_bytes(v)); }
  std::string operator()(const ChoiceValue& v) const {
    return v.selected < v.options.size() ? v.options[v.selected] : std::string();
  }
};

struct ReadEdit {
  std::string_view text;
  std::optional<PropertyValue> operator()(const TextValue&) const { return TextValue{std::string(text)}; }
  std::optional<PropertyValue> operator()(const NumberValue&) const {
    const auto number = parse_f64(text);
    if (!number) return std::nullopt;
    return NumberValue{*number};
  }
  std::optional<PropertyValue> operator()(const BoolValue&) const {
    return BoolValue{text == "1" || text == "yes" || text == "true"};
  }
  std::optional<PropertyValue> operator()(const ColorValue&) const {
    // With only hashes or no text the search gives npos; the min turns that into an empty view,
    // where substr would throw.
    const std::string_view digits = text.substr(std::min(text.find_first_not_of('#'), text.size()));
    if (digits.size() != 6) return std::nullopt;
    const auto bytes = pickers::parse_hex(digits);
    if (!bytes) return std::nullopt;
    return from_bytes(*bytes);
  }
  std::optional<PropertyValue> operator()(const ChoiceValue& v) const {
    // Text that matches no option selects the first one; among equal options the lowest index
    // wins.
    ChoiceValue out{v.options, 0};
    for (std::size_t i = 0; i < v.options.size(); ++i) {
      if (v.options[i] == text) {
        out.selected = static_cast<std::uint32_t>(i);
        break;
      }
    }
    return out;
  }
};

}  // namespace

std::string value_text(const PropertyValue& value) { return std::visit(TextOf{}, value); }

std::optional<PropertyValue> read_edit(const PropertyValue& current, std::string_view text) {
  return std::visit(ReadEdit{text}, current);
}

pickers::PickerColor shown_bytes(const ColorValue& c) {
  // A channel of 0.5 gives 127.501 and shows as 127, where nearest_bytes gives 128.
  const auto shown = [](float channel) { return byte_of(std::floor(double{channel} * 255 + kByteTolerance)); };
  return {shown(c.r), shown(c.g), shown(c.b), 255};
}

pickers::PickerColor nearest_bytes(const ColorValue& c) {
  const auto nearest = [](float channel) { return byte_of(std::round(double{channel} * 255)); };
  return {nearest(c.r), nearest(c.g), nearest(c.b), 255};
}

ColorValue from_bytes(const pickers::PickerColor& c) {
  return {static_cast<float>(c.r) / 255, static_cast<float>(c.g) / 255, static_cast<float>(c.b) / 255, 1};
}

}  // namespace qelt2::widgets::property_grid
