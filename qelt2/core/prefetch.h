#pragma once

namespace qelt2 {

// Asks the processor to start loading the first `lines` cache lines at the address, without
// waiting for them; a null or stale address costs only the request.
inline void prefetch_lines(const void* at, int lines) {
  for (int i = 0; i < lines; ++i) __builtin_prefetch(static_cast<const char*>(at) + 64 * i);
}

}  // namespace qelt2
