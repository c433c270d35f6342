#include "orvel_nuv/api/repeat_limit.h"

#include <fmt/format.h>

namespace orvel_nuv::api {

std::optional<std::string> RepeatLimit::admit() {
  const auto now = clock_.now();
  if (written_ == 0 || now - window_start_ >= WINDOW) {
    window_start_ = now;
    written_ = 0;
  }
  if (written_ == BURST) {
    ++held_back_;
    return std::nullopt;
  }
  ++written_;
  std::string note = held_back_ == 0 ? std::string() : fmt::format(" (пропущено таких же: {})", held_back_);
  held_back_ = 0;
  return note;
}

}  // namespace orvel_nuv::api
