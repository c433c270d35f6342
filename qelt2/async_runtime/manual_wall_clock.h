#pragma once

#include <mutex>

#include "qelt2/async_runtime/wall_clock.h"

namespace qelt2::async_runtime {

// A wall clock for tests: it stands still until it is set or advanced.
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(TimePoint start) : now_(start) {}

  TimePoint now() const override;
  void set(TimePoint now);
  void advance(std::chrono::system_clock::duration by);

 private:
  mutable std::mutex mutex_;
  TimePoint now_;
};

}  // namespace qelt2::async_runtime
