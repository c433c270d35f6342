#include "qelt2/app/runtime_message.h"

#include <cstdio>

namespace qelt2::app {

void print_runtime_message(std::string_view text) {
  std::fprintf(stderr, "[qelt2] %.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(stderr);
}

}  // namespace qelt2::app
