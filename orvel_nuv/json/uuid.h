#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "qelt2/core/expected.h"

namespace orvel_nuv::json {

// A UUID's 16 bytes. Read from 32 hex digits, the hyphenated 8-4-4-4-12 form, that form in
// braces or after "urn:uuid:"; written lower-case and hyphenated.
struct Uuid {
  std::array<std::uint8_t, 16> bytes{};

  // The error is the reason text, e.g. "invalid group count: expected 5, found 3".
  static qelt2::expected<Uuid, std::string> parse(std::string_view text);
  std::string to_string() const;

  auto operator<=>(const Uuid&) const = default;
};

}  // namespace orvel_nuv::json
