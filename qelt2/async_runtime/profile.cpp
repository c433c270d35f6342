/*
 * Turns an environment variable into a switch by its presence and valid UTF-8 alone, so "0" and
 * "false" also turn it on.
 */
#include "qelt2/async_runtime/profile.h"

#include <cstdlib>

#include "qelt2/core/utf8.h"

namespace qelt2::async_runtime {

bool profile_flag_from(const char* value) { return value != nullptr && utf8::is_valid(value); }

bool profile_enabled() {
  static const bool enabled = profile_flag_from(std::getenv("QELT_PROFILE"));
  return enabled;
}

}  // namespace qelt2::async_runtime
