/*
 * Splits a raw query at "&", then each part at its first "=", and decodes both sides only
 * afterwards, so an encoded "%26" or "%3D" stays inside its name or value.
 */
#include "tests/fake_server/query.h"

namespace tests::fake_server {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string decode_component(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 && hex_digit(text[i + 2]) >= 0) {
      // Two hex digits become one byte: "%2B" gives 2 * 16 + 11 = 43, a plus sign. A cut or
      // malformed escape is copied as it stands.
      out += static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

QueryParams::QueryParams(std::string_view raw) {
  while (!raw.empty()) {
    const auto amp = raw.find('&');
    const std::string_view pair = raw.substr(0, amp);
    raw = amp == std::string_view::npos ? std::string_view() : raw.substr(amp + 1);
    if (pair.empty()) continue;
    const auto eq = pair.find('=');
    pairs_.emplace_back(decode_component(pair.substr(0, eq)),
                        eq == std::string_view::npos ? std::string() : decode_component(pair.substr(eq + 1)));
  }
}

std::optional<std::string> QueryParams::get(std::string_view key) const {
  // The first of repeated names wins; a name without "=" has an empty value, unlike an absent one.
  for (const auto& [k, v] : pairs_)
    if (k == key) return v;
  return std::nullopt;
}

}  // namespace tests::fake_server
