/*
 * Reads box shadows from text and blends lists of them. A list is cut at its commas and each piece
 * into words; one word gives the colour, "inset" sets the flag and the numbers that remain become
 * offsets, blur and spread. Text that does not read comes back as an empty optional from every
 * helper, up to the list, which drops the piece. Colours are turned into linear light while
 * parsing, so the blending works on linear channels.
 */
#include "qelt2/core/shadow.h"

#include <algorithm>
#include <cstdint>

#include "qelt2/core/hex.h"
#include "qelt2/core/number_parse.h"
#include "qelt2/core/split.h"
#include "qelt2/core/unicode.h"

namespace qelt2 {

namespace {

constexpr float kVisibleAlpha = 0.001f;

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_comma(char c) { return c == ','; }

// The caller must make sure that 2 * index + 1 is within `digits`; hex_shadow_color does so by its
// length check. "80" gives 8 * 16 + 0 = 128.
std::optional<std::uint8_t> hex_pair(std::string_view digits, std::size_t index) {
  const auto high = hex_digit_value(digits[2 * index]);
  const auto low = hex_digit_value(digits[2 * index + 1]);
  if (!high || !low) return std::nullopt;
  return static_cast<std::uint8_t>(*high * 16 + *low);
}

// The alpha is put in after the conversion, so a value such as 0.3 stays a float and is not
// rounded to a byte.
std::optional<Color> with_alpha(std::uint8_t r, std::uint8_t g, std::uint8_t b, float alpha) {
  Color color = srgb_to_linear({r, g, b, 255});
  color.a = alpha;
  return color;
}

std::optional<Color> hex_shadow_color(std::string_view digits) {
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  // Six digits leave the last byte at 255, which gives an alpha of 1.
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < digits.size() / 2; ++i) {
    const auto byte = hex_pair(digits, i);
    if (!byte) return std::nullopt;
    bytes[i] = *byte;
  }
  return with_alpha(bytes[0], bytes[1], bytes[2], bytes[3] / 255.0f);
}

std::optional<Color> function_shadow_color(std::string_view inner, bool has_alpha) {
  const auto parts = split_outside_brackets(inner, is_comma, "", "");
  if (parts.size() < (has_alpha ? 4u : 3u)) return std::nullopt;
  std::uint8_t channels[3];
  for (std::size_t i = 0; i < 3; ++i) {
    // Reading into a byte makes a channel such as 300 fail instead of wrapping round.
    const auto channel = parse_int<std::uint8_t>(unicode::trim(parts[i]));
    if (!channel) return std::nullopt;
    channels[i] = *channel;
  }
  float alpha = 1;
  if (has_alpha) {
    const auto value = parse_finite_f32(unicode::trim(parts[3]));
    if (!value) return std::nullopt;
    alpha = *value;
  }
  return with_alpha(channels[0], channels[1], channels[2], alpha);
}

// Colour names and the short hexadecimal forms are not shadow colours.
std::optional<Color> shadow_color(std::string_view word) {
  if (word.starts_with('#')) return hex_shadow_color(word.substr(1));
  // With the closing bracket known to be there, a word that matches a prefix below is at least one
  // character longer than it, so the lengths passed to substr cannot wrap below zero.
  if (!word.ends_with(')')) return std::nullopt;
  if (word.starts_with("rgba(")) return function_shadow_color(word.substr(5, word.size() - 6), true);
  if (word.starts_with("rgb(")) return function_shadow_color(word.substr(4, word.size() - 5), false);
  return std::nullopt;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

Color lerp_color(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // A side that is all but invisible takes the other's hue at alpha 0. Clear red to opaque blue at
  // t = 0.5 thus gives blue at alpha 0.5, not purple.
  if (a.a < kVisibleAlpha && b.a > kVisibleAlpha) a = {b.r, b.g, b.b, 0};
  if (a.a > kVisibleAlpha && b.a < kVisibleAlpha) b = {a.r, a.g, a.b, 0};
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

std::optional<Shadow> Shadow::parse(std::string_view text) {
  auto words = split_nonempty_outside_brackets(unicode::trim(text), is_blank, "(", ")");
  // "inset" counts here too, so "inset 2px #000000" passes and is only turned away by the count of
  // numbers below.
  if (words.size() < 3) return std::nullopt;
  Shadow shadow;
  // "inset" may stand anywhere among the words. It has to go before color_word is set, since
  // erasing would invalidate that iterator.
  const auto inset_end = std::remove(words.begin(), words.end(), std::string_view("inset"));
  shadow.inset = inset_end != words.end();
  words.erase(inset_end, words.end());

  auto color_word = words.end();
  // The first word that reads as a colour wins, wherever it stands.
  for (auto it = words.begin(); it != words.end() && color_word == words.end(); ++it) {
    if (const auto color = shadow_color(*it)) {
      shadow.color = *color;
      color_word = it;
    }
  }
  if (color_word == words.end()) return std::nullopt;

  float numbers[4] = {0, 0, 0, 0};
  std::size_t count = 0;
  // Numbers fill x, y, blur and spread in the order they come. Words that are no number are passed
  // over, a fifth number is not looked at, and blur and spread stay 0 when absent.
  for (auto it = words.begin(); it != words.end() && count < 4; ++it) {
    if (it == color_word) continue;
    std::string_view word = *it;
    if (word.ends_with("px")) word.remove_suffix(2);
    if (const auto value = parse_finite_f32(word)) numbers[count++] = *value;
  }
  if (count < 2) return std::nullopt;
  shadow.offset_x = numbers[0];
  shadow.offset_y = numbers[1];
  shadow.blur = numbers[2];
  shadow.spread = numbers[3];
  return shadow;
}

std::optional<std::vector<Shadow>> Shadow::parse_list(std::string_view text) {
  std::vector<Shadow> shadows;
  for (std::string_view piece : split_outside_brackets(text, is_comma, "(", ")")) {
    if (auto shadow = parse(piece)) shadows.push_back(*shadow);
  }
  if (shadows.empty()) return std::nullopt;
  return shadows;
}

std::vector<Shadow> Shadow::lerp_list(const std::vector<Shadow>& a, const std::vector<Shadow>& b, float t) {
  const Shadow none;
  std::vector<Shadow> out(std::max(a.size(), b.size()));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const Shadow& from = i < a.size() ? a[i] : none;
    const Shadow& to = i < b.size() ? b[i] : none;
    // Only lerp_color clamps t, so lengths can overshoot: a blur of 8 fading to none at t = 1.5
    // gives 8 + (0 - 8) * 1.5 = -4. The flag has no halfway state and is the target's at any t.
    out[i] = {lerp_color(from.color, to.color, t), lerp(from.offset_x, to.offset_x, t),
              lerp(from.offset_y, to.offset_y, t), lerp(from.blur, to.blur, t),
              lerp(from.spread, to.spread, t),     to.inset};
  }
  return out;
}

}  // namespace qelt2
