/*
 * Reads and writes picker colours as hexadecimal text and hands them on in linear light. Parsing
 * checks the characters and the length first, then reads the text pair by pair, and one bad pair
 * rejects the whole text.
 */
#include "qelt2/widgets/pickers/picker_color.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

namespace qelt2::widgets::pickers {
namespace {

// Two characters as one byte; a plus sign may stand before a single digit ("+F").
std::optional<std::uint8_t> read_pair(std::string_view pair) {
  // from_chars takes no plus sign, so one is dropped here; a second sign is refused below.
  if (pair.front() == '+') pair.remove_prefix(1);
  if (pair.empty() || pair.front() == '+' || pair.front() == '-') return std::nullopt;
  unsigned value = 0;
  const auto [ptr, ec] = std::from_chars(pair.data(), pair.data() + pair.size(), value, 16);
  // The end check catches a half-read pair such as "1G", where from_chars stops after the 1.
  if (ec != std::errc{} || ptr != pair.data() + pair.size() || value > 255) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

}  // namespace

std::optional<PickerColor> parse_hex(std::string_view text) {
  if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    return std::nullopt;
  }
  // Text of nothing but "#" gives npos, which min cuts to the size, since removing more than that
  // is undefined.
  text.remove_prefix(std::min(text.find_first_not_of('#'), text.size()));
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Six digits leave the last channel at its preset 255, which makes the colour opaque.
  std::uint8_t channels[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < text.size() / 2; ++i) {
    const auto byte = read_pair(text.substr(2 * i, 2));
    if (!byte) return std::nullopt;
    channels[i] = *byte;
  }
  return PickerColor{channels[0], channels[1], channels[2], channels[3]};
}

std::string format_hex(const PickerColor& color) { return fmt::format("#{:02X}{:02X}{:02X}", color.r, color.g, color.b); }

Color to_linear(const PickerColor& color) { return srgb_to_linear({color.r, color.g, color.b, color.a}); }

}  // namespace qelt2::widgets::pickers
