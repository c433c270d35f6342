#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "tests/fake_server/router.h"

namespace tests::fake_server::handlers {

// A query value that is a decimal number without sign, at most `max`.
std::optional<std::uint64_t> unsigned_param(const Call& call, std::string_view key,
                                            std::uint64_t max = 1'000'000'000);
// The query value as a lower-case UUID; empty when missing or not a UUID.
std::string uuid_param(const Call& call, std::string_view key);

}  // namespace tests::fake_server::handlers
