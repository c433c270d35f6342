#include "qelt2/core/fatal.h"

#include <cstdio>
#include <cstdlib>

#include <spdlog/spdlog.h>

namespace qelt2 {

void fatal(std::string_view message) {
  // stderr first: the logger may be the very thing that is broken.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace qelt2
