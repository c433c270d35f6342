#include <cstdlib>

#include "orvel_nuv/shell/run_program.h"
#include "qelt2/core/large_blocks.h"

int main() {
  qelt2::give_large_blocks_back_at_once();
  const int status = orvel_nuv::shell::run_program();
  // The runtime's detached tasks may still run: leave without static destructors.
  std::_Exit(status);
}
