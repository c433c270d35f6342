#pragma once

// Test support for the dashboard: numbered devices, readings of a given age and a wall clock
// held at one instant.

#include <chrono>
#include <cstdint>
#include <string>

#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/reading.h"
#include "qelt2/async_runtime/manual_wall_clock.h"

namespace orvel_nuv::pages::dashboard::testing {

inline constexpr std::int64_t NOW = 1'800'000'000;

inline json::Uuid device(int n) {
  return json::Uuid::parse("00000000-0000-4000-8000-00000000000" + std::to_string(n)).value();
}

// A reading of device `n` taken `age` seconds before NOW.
inline models::Reading reading_of(int n, std::int64_t age,
                                  models::PollStatus::Kind kind = models::PollStatus::Kind::Ok) {
  models::Reading r;
  r.device_id = device(n);
  r.timestamp = {std::chrono::sys_seconds{std::chrono::seconds{NOW - age}}, 0};
  r.status.kind = kind;
  return r;
}

// The process's wall clock stands at NOW (and `later`) while this lives.
struct WallClockAtNow {
  explicit WallClockAtNow(std::chrono::nanoseconds later = {})
      : clock{std::chrono::system_clock::time_point{std::chrono::seconds{NOW}} +
              std::chrono::duration_cast<std::chrono::system_clock::duration>(later)} {
    qelt2::async_runtime::set_wall_clock(&clock);
  }
  ~WallClockAtNow() { qelt2::async_runtime::set_wall_clock(nullptr); }
  WallClockAtNow(const WallClockAtNow&) = delete;
  WallClockAtNow& operator=(const WallClockAtNow&) = delete;

  qelt2::async_runtime::ManualWallClock clock;
};

}  // namespace orvel_nuv::pages::dashboard::testing
