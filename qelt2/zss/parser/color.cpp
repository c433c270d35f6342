/*
 * Turns colour text into 8-bit RGBA, giving no value for text it cannot read. parse_color trims
 * the text and chooses by its prefix between hex digits, the rgb functions and a name lookup.
 * parse_color_adjust resolves its first argument through parse_color and then shifts the channels,
 * so one adjustment cannot be nested in another.
 */
#include "qelt2/zss/parser/color.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "qelt2/core/ascii.h"
#include "qelt2/core/hex.h"
#include "qelt2/core/number_parse.h"
#include "qelt2/core/saturating.h"
#include "qelt2/core/split.h"
#include "qelt2/core/unicode.h"
#include "qelt2/zss/parser/utils.h"

namespace qelt2::zss {

namespace {

// Names must be lower case, since lookup compares them with lowered text. The longest,
// `transparent`, has 11 letters, and kLongestNameText is built on that number: a longer name needs
// a larger limit.
constexpr std::pair<std::string_view, Rgba8> kColorNames[] = {
    {"red", {255, 0, 0, 255}},       {"green", {0, 128, 0, 255}},       {"blue", {0, 0, 255, 255}},
    {"black", {0, 0, 0, 255}},       {"white", {255, 255, 255, 255}}, {"transparent", {0, 0, 0, 0}},
};

std::optional<Rgba8> parse_hex_color(std::string_view digits) {
  // Also keeps the loop within the eight-element array below.
  if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) return std::nullopt;
  std::uint8_t values[8];
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const auto value = hex_digit_value(digits[i]);
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  // Multiplying by 17 repeats the digit, since d * 16 + d = d * 17: `a` is 10 and becomes 170,
  // which is hex aa.
  if (digits.size() == 3) {
    return Rgba8{static_cast<std::uint8_t>(values[0] * 17), static_cast<std::uint8_t>(values[1] * 17),
                 static_cast<std::uint8_t>(values[2] * 17), 255};
  }
  // Joins two digits into a byte: `80` gives 8 * 16 + 0 = 128. Without a fourth pair the colour is
  // opaque.
  const auto pair = [&](std::size_t k) { return static_cast<std::uint8_t>(values[2 * k] * 16 + values[2 * k + 1]); };
  return Rgba8{pair(0), pair(1), pair(2), digits.size() == 8 ? pair(3) : std::uint8_t{255}};
}

// The prefix must not be empty, because an empty one always matches and removes nothing, so the
// loop would not end.
std::string_view strip_repeated_prefix(std::string_view text, std::string_view prefix) {
  while (text.starts_with(prefix)) text.remove_prefix(prefix.size());
  return text;
}

bool is_comma(char c) { return c == ','; }

// Clamped to 0..255 and truncated toward zero.
std::uint8_t to_byte(float value) { return saturating_cast<std::uint8_t>(value); }

// No text longer than this lowers to a name: only ASCII letters and the three-byte Kelvin sign
// lower to the ASCII letters the names are made of.
constexpr std::size_t kLongestNameText = 11 * 3;

// Both function names take three or four parts, and parts after the fourth are ignored. Closing
// brackets are stripped if present but not required.
std::optional<Rgba8> parse_rgb_function(std::string_view text) {
  std::string_view inner = strip_repeated_prefix(strip_repeated_prefix(text, "rgb("), "rgba(");
  while (inner.ends_with(')')) inner.remove_suffix(1);
  const auto parts = split_outside_brackets(inner, is_comma, "", "");
  if (parts.size() < 3) return std::nullopt;
  std::uint8_t channels[3];
  for (std::size_t i = 0; i < 3; ++i) {
    const auto channel = parse_int<std::uint8_t>(unicode::trim(parts[i]));
    if (!channel) return std::nullopt;
    channels[i] = *channel;
  }
  std::uint8_t alpha = 255;
  if (parts.size() > 3) {
    const auto value = parse_finite_f32(unicode::trim(parts[3]));
    if (!value) return std::nullopt;
    // An alpha of 0.5 gives 127.5 and is stored as 127; 2.0 gives 510 and is clamped to 255.
    alpha = to_byte(*value * 255.0f);
  }
  return Rgba8{channels[0], channels[1], channels[2], alpha};
}

bool is_ascii(std::string_view text) {
  for (char c : text) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // as ASCII.
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

std::optional<Rgba8> parse_color_name(std::string_view text) {
  // Rejects long text before a lowered copy of it is made.
  if (text.size() > kLongestNameText) return std::nullopt;
  // Most texts are ASCII; full case mapping is only needed for the rest.
  const std::string lower = is_ascii(text) ? ascii_lower(text) : unicode::to_lower(text);
  for (const auto& [name, rgba] : kColorNames) {
    if (name == lower) return rgba;
  }
  return std::nullopt;
}

std::optional<std::string_view> function_arguments(std::string_view text, std::string_view prefix) {
  if (!text.starts_with(prefix) || !text.ends_with(')')) return std::nullopt;
  // The length cannot wrap: the prefixes passed in end with `(` and the text ends with `)`, so the
  // text is at least one character longer. `darken(red, 0.2)` gives `red, 0.2`.
  return text.substr(prefix.size(), text.size() - prefix.size() - 1);
}

}  // namespace

std::optional<Rgba8> parse_color(std::string_view text) {
  text = unicode::trim(text);
  if (text.starts_with('#')) return parse_hex_color(text.substr(1));
  if (text.starts_with("rgb(") || text.starts_with("rgba(")) return parse_rgb_function(text);
  return parse_color_name(text);
}

std::optional<Rgba8> parse_color_adjust(std::string_view text) {
  text = unicode::trim(text);
  const auto darken_args = function_arguments(text, "darken(");
  const auto args = darken_args ? darken_args : function_arguments(text, "lighten(");
  if (!args) return std::nullopt;
  // Commas inside brackets do not split, so `rgb(255, 0, 0), 0.2` yields two parts and the inner
  // colour stays whole.
  const auto parts = split_outside_brackets(*args, is_comma, "(", ")");
  const auto base = parse_color(parts[0]);
  if (!base) return std::nullopt;
  // Used when no amount is given. An amount that is present but unreadable fails the whole parse
  // instead of falling back to this.
  float amount = 0.1f;
  if (parts.size() > 1) {
    const auto value = parse_finite_f32(unicode::trim(parts[1]));
    if (!value) return std::nullopt;
    amount = std::clamp(*value, 0.0f, 1.0f);
  }
  // Darkening scales toward 0 and lightening moves toward 255, with darken_args doubling as the
  // flag. At 0.5, darkening turns 255 into 127 and lightening turns 0 into 127, both truncated
  // from 127.5. Alpha is passed through unchanged.
  const auto adjust = [&](std::uint8_t channel) {
    const float c = channel;
    return to_byte(darken_args ? c * (1.0f - amount) : c + (255.0f - c) * amount);
  };
  return Rgba8{adjust(base->r), adjust(base->g), adjust(base->b), base->a};
}

}  // namespace qelt2::zss
