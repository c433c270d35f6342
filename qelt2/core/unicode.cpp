/*
 * Classifies, trims and case-maps UTF-8 text with ICU's property tables. Trimming walks whole
 * characters from either end and returns views into the caller's text. Upper-casing converts the
 * whole text to UTF-16 and back, while lower-casing goes character by character and falls back to
 * that conversion when context or malformed bytes matter.
 */
#include "qelt2/core/unicode.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <vector>

#include "qelt2/core/utf8.h"

namespace qelt2::unicode {

bool is_whitespace(char32_t c) {
  if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');  // the ASCII members, without a table lookup
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE);
}

bool is_alphabetic(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC); }

bool is_numeric(char32_t c) {
  const auto category = u_charType(static_cast<UChar32>(c));
  return category == U_DECIMAL_DIGIT_NUMBER || category == U_LETTER_NUMBER || category == U_OTHER_NUMBER;
}

bool is_alphanumeric(char32_t c) { return is_alphabetic(c) || is_numeric(c); }

std::string_view trim_start(std::string_view text) {
  size_t offset = 0;
  while (offset < text.size()) {
    size_t next = offset;
    if (!is_whitespace(utf8::decode_at(text, next))) break;
    offset = next;
  }
  return text.substr(offset);
}

// Steps back from the end to the start of the last character, then decodes it forward. A malformed
// byte decodes as U+FFFD, which is not whitespace, so trimming stops there.
std::string_view trim_end(std::string_view text) {
  size_t end = text.size();
  while (end > 0) {
    size_t start = end - 1;
    while (start > 0 && !utf8::is_char_boundary(text, start)) --start;
    size_t probe = start;
    if (!is_whitespace(utf8::decode_at(text, probe))) break;
    end = start;
  }
  return text.substr(0, end);
}

std::string_view trim(std::string_view text) { return trim_end(trim_start(text)); }

namespace {

using CaseMap = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

// Each conversion runs twice: first without a buffer to learn the length, then into one of exactly
// that size. The result may differ in length from the input, as "ß" to "SS" does. On failure the
// text comes back unchanged.
std::string map_case(std::string_view text, CaseMap map) {
  if (text.empty()) return {};
  UErrorCode status = U_ZERO_ERROR;
  int32_t length16 = 0;
  u_strFromUTF8(nullptr, 0, &length16, text.data(), static_cast<int32_t>(text.size()), &status);
  // The sizing call reports a buffer overflow as its normal outcome, and ICU functions do nothing
  // when entered with a failure status, so the status is reset before each call.
  status = U_ZERO_ERROR;
  std::vector<UChar> source(static_cast<size_t>(length16));
  u_strFromUTF8WithSub(source.data(), length16, &length16, text.data(), static_cast<int32_t>(text.size()), 0xFFFD,
                       nullptr, &status);
  if (U_FAILURE(status)) return std::string(text);

  status = U_ZERO_ERROR;
  // The empty locale name selects ICU's root locale, so the result does not depend on the
  // machine's language settings.
  int32_t mapped_length = map(nullptr, 0, source.data(), length16, "", &status);
  std::vector<UChar> mapped(static_cast<size_t>(mapped_length));
  status = U_ZERO_ERROR;
  map(mapped.data(), mapped_length, source.data(), length16, "", &status);
  if (U_FAILURE(status)) return std::string(text);

  int32_t length8 = 0;
  status = U_ZERO_ERROR;
  u_strToUTF8(nullptr, 0, &length8, mapped.data(), mapped_length, &status);
  std::string out(static_cast<size_t>(length8), '\0');
  status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), length8, &length8, mapped.data(), mapped_length, &status);
  return U_FAILURE(status) ? std::string(text) : out;
}

}  // namespace

// Per character, the full lower-case map is the simple one except for U+0130 (two characters)
// and U+03A3 (final sigma depends on the neighbours); those texts and invalid bytes take the
// whole-text path.
void to_lower_into(std::string_view text, std::string& out) {
  out.clear();
  for (size_t offset = 0; offset < text.size();) {
    const auto byte = static_cast<unsigned char>(text[offset]);
    if (byte < 0x80) {
      out += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
      ++offset;
      continue;
    }
    const char32_t c = utf8::decode_at(text, offset);
    // decode_at returns U+FFFD for malformed bytes as well as for a real U+FFFD; both go to the
    // whole-text path.
    if (c == 0x130 || c == 0x3A3 || c == 0xFFFD) {
      // Maps from the beginning of the text again and replaces what was appended so far, since a
      // sigma needs the letters before it.
      out = map_case(text, u_strToLower);
      return;
    }
    utf8::append(out, static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))));
  }
}

std::string to_lower(std::string_view text) {
  std::string out;
  to_lower_into(text, out);
  return out;
}
std::string to_upper(std::string_view text) { return map_case(text, u_strToUpper); }

}  // namespace qelt2::unicode
