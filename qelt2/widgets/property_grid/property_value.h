#pragma once

// The values a property grid edits, the text each shows, and how an edited text is read back
// into a value of the row's kind.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "qelt2/widgets/pickers/picker_color.h"

namespace qelt2::widgets::property_grid {

struct TextValue {
  std::string text;
  bool operator==(const TextValue&) const = default;
};
struct NumberValue {
  double value = 0;
  bool operator==(const NumberValue&) const = default;
};
struct BoolValue {
  bool value = false;
  bool operator==(const BoolValue&) const = default;
};
// sRGB channels, each nominally 0 to 1.
struct ColorValue {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;
  bool operator==(const ColorValue&) const = default;
};
struct ChoiceValue {
  std::vector<std::string> options;
  std::uint32_t selected = 0;
  bool operator==(const ChoiceValue&) const = default;
};

using PropertyValue = std::variant<TextValue, NumberValue, BoolValue, ColorValue, ChoiceValue>;

struct PropertyRow {
  std::string label;
  PropertyValue value;
  bool operator==(const PropertyRow&) const = default;
};

// Numbers as integers when whole, else the shortest decimal that reads back; colours as
// "#RRGGBB"; a choice as its selected option, empty when the index is outside the options.
std::string value_text(const PropertyValue& value);

// The edited text read as a value of the current value's kind; none when it does not read
// (a number or a colour), so the edit stays open.
std::optional<PropertyValue> read_edit(const PropertyValue& current, std::string_view text);

// The colour's bytes as its text shows them: each channel × 255 truncated, with the float
// error of a channel read from a byte ignored so that "#808080" shows as "#808080" again.
pickers::PickerColor shown_bytes(const ColorValue& color);
// The colour's bytes rounded to the nearest, as the colour editor starts from them.
pickers::PickerColor nearest_bytes(const ColorValue& color);
ColorValue from_bytes(const pickers::PickerColor& color);

}  // namespace qelt2::widgets::property_grid
