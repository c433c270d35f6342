/*
 * Builds the texts of read errors and joins a message with its position. The found_ functions
 * describe what was met, and their result is passed as the found part of invalid_type or
 * invalid_value. Input text is shortened before it is quoted, so a message does not grow with the
 * string that caused it. The wording is compared literally by tests, so changing it changes
 * observable behaviour.
 */
#include "orvel_nuv/json/error.h"

#include <fmt/format.h>

#include "orvel_nuv/json/float_text.h"
#include "qelt2/core/debug_text.h"

namespace orvel_nuv::json {

std::string Error::to_string() const {
  if (!placed()) return message;
  return fmt::format("{} at line {} column {}", message, line, column);
}

namespace {

// Quoted input stays short in a message however long the input is.
constexpr std::size_t MAX_QUOTED_BYTES = 100;

// The start of `text` up to the limit, cut between characters.
std::string_view quoted_part(std::string_view text) {
  if (text.size() <= MAX_QUOTED_BYTES) return text;
  // text[end] is the first byte left out. While it is a UTF-8 continuation byte the cut would
  // split a character, so the cut moves back: with a two-byte character at bytes 99 and 100, the
  // part ends after 99 bytes.
  std::size_t end = MAX_QUOTED_BYTES;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// What follows the quote of a shortened text.
std::string left_out(std::string_view text) {
  // The size given is that of the whole text, not of the part left out.
  return text.size() <= MAX_QUOTED_BYTES ? std::string() : fmt::format("… ({} bytes)", text.size());
}

}  // namespace

std::string found_string(std::string_view text) {
  // Shortening comes before the quoting, so the limit counts input bytes and an escape sequence is
  // never cut in half.
  return "string " + qelt2::debug_str(quoted_part(text)) + left_out(text);
}
std::string found_unsigned(std::uint64_t value) { return fmt::format("integer `{}`", value); }
std::string found_signed(std::int64_t value) { return fmt::format("integer `{}`", value); }
std::string found_float(double value) { return fmt::format("floating point `{}`", float_text(value)); }
std::string found_bool(bool value) { return value ? "boolean `true`" : "boolean `false`"; }

std::string invalid_type(std::string_view found, std::string_view expected) {
  return fmt::format("invalid type: {}, expected {}", found, expected);
}

std::string invalid_value(std::string_view found, std::string_view expected) {
  return fmt::format("invalid value: {}, expected {}", found, expected);
}

std::string invalid_length(std::size_t length, std::string_view expected) {
  return fmt::format("invalid length {}, expected {}", length, expected);
}

std::string missing_field(std::string_view key) { return fmt::format("missing field `{}`", key); }
std::string duplicate_field(std::string_view key) { return fmt::format("duplicate field `{}`", key); }

// The list of codes reads differently for none, one, two and more: two are joined by "or", three
// or more follow "one of" with commas. Unlike found_string, the text goes between backticks
// without escaping.
std::string unknown_variant(std::string_view text, std::span<const std::string_view> codes) {
  std::string out = fmt::format("unknown variant `{}`{}, ", quoted_part(text), left_out(text));
  if (codes.empty()) return out + "there are no variants";
  if (codes.size() == 1) return out + fmt::format("expected `{}`", codes[0]);
  if (codes.size() == 2) return out + fmt::format("expected `{}` or `{}`", codes[0], codes[1]);
  out += "expected one of ";
  for (std::size_t i = 0; i < codes.size(); ++i) out += fmt::format("{}`{}`", i ? ", " : "", codes[i]);
  return out;
}

std::string no_matching_variant(std::string_view type_name) {
  return fmt::format("data did not match any variant of untagged enum {}", type_name);
}

std::string struct_with_elements(std::string_view expecting, std::size_t count) {
  return fmt::format("{} with {} element{}", expecting, count, count == 1 ? "" : "s");
}

std::string elements_in_sequence(std::size_t count) {
  return fmt::format("{} element{} in sequence", count, count == 1 ? "" : "s");
}

}  // namespace orvel_nuv::json
