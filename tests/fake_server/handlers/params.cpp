/*
 * Reads typed values from the query string, reporting missing and malformed input alike, so a
 * caller's value_or default covers both.
 */
#include "tests/fake_server/handlers/params.h"

#include <charconv>

#include "tests/fake_server/ids.h"

namespace tests::fake_server::handlers {

std::optional<std::uint64_t> unsigned_param(const Call& call, std::string_view key, std::uint64_t max) {
  const auto text = call.query.get(key);
  if (!text || text->empty()) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The whole text must be consumed: `12a` stops early and is refused, as are `-5`, `+5` and
  // numbers too large for 64 bits.
  if (ec != std::errc() || end != text->data() + text->size() || value > max) return std::nullopt;
  return value;
}

std::string uuid_param(const Call& call, std::string_view key) {
  return normalize_uuid(call.query.get(key).value_or(std::string()));
}

}  // namespace tests::fake_server::handlers
