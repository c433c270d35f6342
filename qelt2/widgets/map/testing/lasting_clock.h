#pragma once

#include "qelt2/async_runtime/manual_clock.h"

namespace qelt2::widgets::map::testing {

// Tile fetch threads outlive their loader and read its clock when a fetch fails, so a test's
// clock lives as long as the process.
inline async_runtime::ManualClock& lasting_clock() {
  static auto* clock = new async_runtime::ManualClock;
  return *clock;
}

}  // namespace qelt2::widgets::map::testing
