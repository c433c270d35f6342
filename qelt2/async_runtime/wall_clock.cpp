/*
 * Selects the clock through an atomic pointer, with null standing for the system clock.
 */
#include "qelt2/async_runtime/wall_clock.h"

#include <atomic>

namespace qelt2::async_runtime {
namespace {

class SystemWallClock final : public WallClock {
 public:
  TimePoint now() const override { return std::chrono::system_clock::now(); }
};

const SystemWallClock SYSTEM_WALL_CLOCK;
std::atomic<const WallClock*> installed{nullptr};

}  // namespace

const WallClock& wall_clock() {
  const WallClock* clock = installed.load(std::memory_order_acquire);
  return clock ? *clock : SYSTEM_WALL_CLOCK;
}

// Pairs with the acquire load in wall_clock, so a reader that gets the pointer also sees the
// constructed clock.
void set_wall_clock(const WallClock* clock) { installed.store(clock, std::memory_order_release); }

}  // namespace qelt2::async_runtime
