#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "qelt2/async_runtime/clock.h"

namespace orvel_nuv::api {

// Runs `load` as blocking work every `period` on `clock` while `running` holds (and once at
// once when `load_at_once`). A tick that finds the previous load still running is skipped, so
// a slow server gets no pile of requests.
void run_periodic_load(std::shared_ptr<std::atomic<bool>> running, qelt2::async_runtime::Clock& clock,
                       qelt2::async_runtime::Clock::Duration period, bool load_at_once, std::function<void()> load);

}  // namespace orvel_nuv::api
