/*
 * Finds a code's position by linear search, and holds content that arrives before its tag.
 */
#include "orvel_nuv/json/adjacent.h"

#include <fmt/format.h>

namespace orvel_nuv::json {

Result<std::size_t> code_index(std::string_view text, Codes codes) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == text) return i;
  }
  return fail(unknown_variant(text, codes));
}

namespace detail {

Result<void> buffer_content(Reader& r, Value& held) {
  r.peek();
  const std::size_t start = r.offset();
  if (auto ok = r.skip_value(); !ok) return ok;
  // Exactly 1,048,576 bytes still pass.
  if (r.offset() - start > MAX_BUFFERED_CONTENT)
    return fail(r.error(fmt::format("data before the tag is larger than {} bytes", MAX_BUFFERED_CONTENT)));
  const std::size_t end = r.offset();
  r.seek(start);
  if (auto ok = read_value(r, held, ObjectKeys::AsReceived); !ok) return ok;
  // Ends where the skip ended, so the caller carries on after the value.
  r.seek(end);
  return {};
}

}  // namespace detail

}  // namespace orvel_nuv::json

