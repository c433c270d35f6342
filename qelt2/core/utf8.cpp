/*
 * Validates, measures, cuts, decodes and encodes UTF-8 by hand. Validation and decoding share one
 * strict sequence check, so they agree on what is malformed. The boundary, counting and cutting
 * functions look just at whether a byte is a continuation byte, which is cheaper but takes the
 * text to be valid.
 */
#include "qelt2/core/utf8.h"

namespace qelt2::utf8 {

namespace {

// Continuation bytes have the form 10xxxxxx.
bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence starting at `i`, or 0 when it is not well-formed.
size_t sequence_length(std::string_view s, size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  size_t length;
  char32_t min;
  if (b0 < 0x80) return 1;
  // C0 and C1 are left out because they could only start overlong forms, and bytes above F4
  // because they would pass U+10FFFF. `min` is the smallest value that needs this length.
  if (b0 >= 0xC2 && b0 <= 0xDF) length = 2, min = 0x80;
  else if (b0 >= 0xE0 && b0 <= 0xEF) length = 3, min = 0x800;
  else if (b0 >= 0xF0 && b0 <= 0xF4) length = 4, min = 0x10000;
  else return 0;
  if (i + length > s.size()) return 0;
  // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For
  // '€' (E2 82 AC) c goes 0x2, 0x82, 0x20AC.
  char32_t c = b0 & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (!is_continuation(b)) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  // Rejects what the lead byte alone can't: overlong forms such as E0 80 80, surrogates such as ED
  // A0 80, and F4 90 80 80, which is 0x110000.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

bool is_valid(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t length = sequence_length(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

bool is_char_boundary(std::string_view text, size_t offset) {
  if (offset == 0 || offset == text.size()) return true;
  if (offset > text.size()) return false;
  return !is_continuation(static_cast<unsigned char>(text[offset]));
}

size_t floor_char_boundary(std::string_view text, size_t offset) {
  if (offset >= text.size()) return text.size();
  while (offset > 0 && !is_char_boundary(text, offset)) --offset;
  return offset;
}

size_t ceil_char_boundary(std::string_view text, size_t offset) {
  if (offset >= text.size()) return text.size();
  while (offset < text.size() && !is_char_boundary(text, offset)) ++offset;
  return offset;
}

size_t char_count(std::string_view text) {
  size_t count = 0;
  for (char c : text) count += !is_continuation(static_cast<unsigned char>(c));
  return count;
}

std::string_view truncate_bytes(std::string_view text, size_t max_bytes) {
  return text.substr(0, floor_char_boundary(text, max_bytes));
}

char32_t decode_at(std::string_view text, size_t& offset) {
  // `offset` must be below the size, because the lead byte is read without a check.
  const size_t length = sequence_length(text, offset);
  if (length == 0) {
    // Moving one byte on keeps a caller's loop advancing and lets it pick up again at the next
    // good character.
    ++offset;
    return 0xFFFD;
  }
  const auto b0 = static_cast<unsigned char>(text[offset]);
  char32_t c = length == 1 ? b0 : b0 & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[offset + k]) & 0x3F);
  offset += length;
  return c;
}

// The thresholds are the first values that need one more byte. '€' (0x20AC) takes the three-byte
// branch: 0xE0 | 0x2, 0x80 | 0x02, 0x80 | 0x2C, giving E2 82 AC.
void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace qelt2::utf8
