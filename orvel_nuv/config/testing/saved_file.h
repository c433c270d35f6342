#pragma once

#include <chrono>

#include "orvel_nuv/config/shared_settings.h"

namespace orvel_nuv::config::testing {

// What the store's file holds once its pending save is done.
inline Settings saved_file(SharedSettings& shared) {
  shared.flush(std::chrono::seconds(30));
  return load(shared.file());
}

}  // namespace orvel_nuv::config::testing
