#include <cstdlib>

#include "orvel_nuv/shell/run_program.h"

int main() {
  const int status = orvel_nuv::shell::run_program();
  // The runtime's detached tasks may still run: leave without static destructors.
  std::_Exit(status);
}
