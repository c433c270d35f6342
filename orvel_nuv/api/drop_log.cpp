/*
 * Adds drops to a running total and logs it at most once per interval; add(0) drops nothing but
 * still writes a held-back total once the interval has passed.
 */
#include "orvel_nuv/api/drop_log.h"

#include <utility>

#include "qelt2/core/log.h"

namespace orvel_nuv::api {

void DropLog::add(std::size_t dropped) {
  unlogged_ += dropped;
  if (unlogged_ == 0) return;
  const auto now = clock_.now();
  if (logged_at_ && now - *logged_at_ < INTERVAL) return;
  logged_at_ = now;
  qelt2::log::logger("orvel_nuv").warn("{}: интерфейс не успевает, пропущено сообщений: {}", what_,
                                       std::exchange(unlogged_, 0));
}

}  // namespace orvel_nuv::api
