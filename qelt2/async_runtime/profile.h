#pragma once

namespace qelt2::async_runtime {

// True when QELT_PROFILE is set to any valid UTF-8 value (empty included); read once.
bool profile_enabled();

// The rule behind `profile_enabled` for one value of the variable (null when unset).
bool profile_flag_from(const char* value);

}  // namespace qelt2::async_runtime
