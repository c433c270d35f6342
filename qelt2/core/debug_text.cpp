/*
 * Quotes text the way Rust's debug output does, decoding UTF-8 one character at a time and sending
 * each through a shared escaping step. Strings and single characters differ in the quote they
 * escape and in when a combining mark is escaped.
 */
#include "qelt2/core/debug_text.h"

#include <unicode/uchar.h>

#include <fmt/format.h>

#include "qelt2/core/utf8.h"

namespace qelt2 {

namespace {

// Rust treats separators, controls, format, private-use, surrogate and unassigned
// characters as unprintable, except the plain space.
bool is_printable(char32_t c) {
  if (c == U' ') return true;
  switch (u_charType(static_cast<UChar32>(c))) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_SPACE_SEPARATOR:
      return false;
    default:
      return true;
  }
}

void append_escaped(std::string& out, char32_t c, char32_t quote, bool escape_grapheme_extend) {
  switch (c) {
    case U'\0': out += "\\0"; return;
    case U'\t': out += "\\t"; return;
    case U'\r': out += "\\r"; return;
    case U'\n': out += "\\n"; return;
    case U'\\': out += "\\\\"; return;
    default: break;
  }
  // Only the surrounding quote is escaped: an apostrophe stays bare in a string, a double quote in
  // a char.
  if (c == quote) {
    out += '\\';
    out += static_cast<char>(c);
    return;
  }
  const bool extend = escape_grapheme_extend && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_GRAPHEME_EXTEND);
  if (extend || !is_printable(c)) {
    out += fmt::format("\\u{{{:x}}}", static_cast<uint32_t>(c));
    return;
  }
  utf8::append(out, c);
}

}  // namespace

std::string debug_str(std::string_view text) {
  std::string out = "\"";
  for (size_t offset = 0; offset < text.size();) {
    // A combining mark at the start would attach to the opening quote, so it is escaped there;
    // later ones follow their base character.
    const bool first = offset == 0;
    append_escaped(out, utf8::decode_at(text, offset), U'"', first);
  }
  out += '"';
  return out;
}

std::string debug_str_cut(std::string_view text, size_t max_bytes) {
  // The limit applies before escaping, so the quoted result can be longer than max_bytes.
  const std::string_view kept = utf8::truncate_bytes(text, max_bytes);
  std::string out = debug_str(kept);
  if (kept.size() < text.size()) out += fmt::format("… ({} bytes)", text.size());
  return out;
}

std::string debug_char(char32_t c) {
  std::string out = "'";
  append_escaped(out, c, U'\'', true);
  out += '\'';
  return out;
}

}  // namespace qelt2
