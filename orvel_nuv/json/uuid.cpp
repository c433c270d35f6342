/*
 * Converts UUIDs between text and 16 bytes. Parsing first strips a recognised wrapper by exact
 * length, then accepts 32 bare digits or the hyphenated form. Only when that fails is the text
 * scanned a second time to find the reason, so valid input never pays for building a message.
 */
#include "orvel_nuv/json/uuid.h"

#include <fmt/format.h>

#include "qelt2/core/utf8.h"

namespace orvel_nuv::json {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// 32 hex digits in order, hyphens skipped.
bool fill(std::string_view hex, Uuid& out) {
  std::size_t n = 0;
  for (char c : hex) {
    if (c == '-') continue;
    const int d = hex_digit(c);
    // The bound on n also keeps the write below inside the 16 bytes.
    if (d < 0 || n >= 32) return false;
    // The high digit comes first and overwrites the byte, the low one is merged in: for "67", 0x60
    // and then 0x60 | 7 = 0x67.
    out.bytes[n / 2] = static_cast<std::uint8_t>(n % 2 ? (out.bytes[n / 2] | d) : d << 4);
    ++n;
  }
  return n == 32;
}

// Indexes up to 23 without a check, so the caller must test the length first.
bool hyphens_in_place(std::string_view s) { return s[8] == '-' && s[13] == '-' && s[18] == '-' && s[23] == '-'; }

// Why a text is not a UUID: the first reason that applies.
std::string reason(std::string_view input) {
  std::string_view body = input;
  std::size_t offset = 0;
  bool simple = true;
  // The size test keeps a lone "{" or an empty text from being treated as a braced body.
  if (body.size() >= 2 && body.front() == '{' && body.back() == '}') {
    body = body.substr(1, body.size() - 2);
    // Remembers how much was stripped, so reported positions count from 1 in the full input.
    offset = 1;
    simple = false;
  } else if (body.starts_with("urn:uuid:")) {
    body.remove_prefix(9);
    offset = 9;
    simple = false;
  }
  std::size_t hyphens = 0;
  std::array<std::size_t, 5> group_start{0, 0, 0, 0, 0};
  for (std::size_t i = 0; i < body.size();) {
    const char c = body[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      // Decodes the whole character, so the message quotes é and not its first byte.
      std::size_t at = i;
      const char32_t wide = qelt2::utf8::decode_at(body, at);
      std::string text;
      qelt2::utf8::append(text, wide);
      return fmt::format("invalid character: found `{}` at {}", text, i + offset + 1);
    }
    if (c == '-') {
      // Further hyphens are only counted, as group_start has room for five groups.
      if (hyphens < 4) group_start[hyphens + 1] = i + 1;
      ++hyphens;
    } else if (hex_digit(c) < 0) {
      return fmt::format("invalid character: found `{}` at {}", c, i + offset + 1);
    }
    ++i;
  }
  // Only a bare text gets the length message; 32 digits in braces are reported as one group
  // instead of five.
  if (hyphens == 0 && simple) {
    return fmt::format("invalid length: expected length 32 for simple format, found {}", input.size());
  }
  if (hyphens != 4) return fmt::format("invalid group count: expected 5, found {}", hyphens + 1);
  static constexpr std::array<std::size_t, 5> LENGTHS{8, 4, 4, 4, 12};
  for (std::size_t g = 0; g < 5; ++g) {
    // A group ends one before the next start, at its hyphen. In "67e5504-410b1-..." the second
    // group starts at 8, so the first is 7 long where 8 is expected.
    const std::size_t end = g < 4 ? group_start[g + 1] - 1 : body.size();
    const std::size_t length = end - group_start[g];
    if (length != LENGTHS[g]) {
      return fmt::format("invalid group length in group {}: expected {}, found {}", g, LENGTHS[g], length);
    }
  }
  return "invalid length";
}

}  // namespace

qelt2::expected<Uuid, std::string> Uuid::parse(std::string_view text) {
  std::string_view body = text;
  // 45 is the nine-character prefix plus 36, and 38 is two braces plus 36, so a wrapper is
  // accepted only around the hyphenated form.
  if (text.size() == 45 && text.starts_with("urn:uuid:")) body = text.substr(9);
  else if (text.size() == 38 && text.front() == '{' && text.back() == '}') body = text.substr(1, 36);
  Uuid out;
  if ((body.size() == 32 && body.find('-') == std::string_view::npos && fill(body, out)) ||
      (body.size() == 36 && hyphens_in_place(body) && fill(body, out))) {
    return out;
  }
  return qelt2::unexpected(reason(text));
}

std::string Uuid::to_string() const {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (std::size_t i = 0; i < 16; ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits, 36 characters
    // in total.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += HEX[bytes[i] >> 4];
    out += HEX[bytes[i] & 0xF];
  }
  return out;
}

}  // namespace orvel_nuv::json
