/*
 * Reads decimal texts through one 64-bit parser; a failed read becomes none for an index and 0 for
 * an interval.
 */
#include "orvel_nuv/components/callbacks.h"

#include <limits>

#include "qelt2/core/number_parse.h"

namespace orvel_nuv::components::callbacks {

std::optional<std::size_t> parse_index(std::string_view text) {
  const auto value = qelt2::parse_int<std::uint64_t>(text);
  // Matters where size_t has 32 bits: there the cast alone would turn 4294967296 into index 0.
  if (!value || *value > std::numeric_limits<std::size_t>::max()) return std::nullopt;
  return static_cast<std::size_t>(*value);
}

std::uint64_t parse_interval_secs(std::string_view text) { return qelt2::parse_int<std::uint64_t>(text).value_or(0); }

}  // namespace orvel_nuv::components::callbacks
