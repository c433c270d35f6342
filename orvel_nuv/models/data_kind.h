#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "orvel_nuv/json/code.h"

namespace orvel_nuv::models {

// The archive kind of a reading, an archive status or an override.
enum class DataKind : std::uint8_t {
  Current,
  Hourly,
  Daily,
  Monthly,
  Archive,
  Integral,
  EmergencyDaily,
  Events,
  ProtectedJournal,
};

}  // namespace orvel_nuv::models

namespace orvel_nuv::json {

template <>
struct CodeSet<models::DataKind> {
  static constexpr std::array<std::string_view, 9> CODES{
      "current", "hourly", "daily", "monthly", "archive", "integral", "emergency_daily", "events", "protected_journal"};
};

}  // namespace orvel_nuv::json

namespace orvel_nuv::models {

constexpr std::string_view as_str(DataKind kind) { return json::code_text(kind); }

}  // namespace orvel_nuv::models
