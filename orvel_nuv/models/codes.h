/*
 * Declares three small enumerations and gives each a CodeSet with the JSON texts of its values.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "orvel_nuv/json/code.h"

namespace orvel_nuv::models {

enum class SchedulerState : std::uint8_t { Running, Paused, Stopped };
enum class NotificationLevel : std::uint8_t { Info, Warning, Error };
enum class ConnectionKind : std::uint8_t { Client, Server };

}  // namespace orvel_nuv::models

namespace orvel_nuv::json {

template <>
struct CodeSet<models::SchedulerState> {
  // The texts stand in enumerator order, Paused being 1 and "paused" the second; a new enumerator
  // needs its text in the same place.
  static constexpr std::array<std::string_view, 3> CODES{"running", "paused", "stopped"};
};
template <>
struct CodeSet<models::NotificationLevel> {
  static constexpr std::array<std::string_view, 3> CODES{"info", "warning", "error"};
};
template <>
struct CodeSet<models::ConnectionKind> {
  static constexpr std::array<std::string_view, 2> CODES{"client", "server"};
};

}  // namespace orvel_nuv::json
