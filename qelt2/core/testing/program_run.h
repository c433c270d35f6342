#pragma once

// Test support: a command run through the shell, with its exit status (as `pclose` gives it)
// and everything it wrote to its standard output.

#include <array>
#include <cstdio>
#include <string>

namespace qelt2::testing {

struct ProgramRun {
  int status = -1;
  std::string output;
};

inline ProgramRun run_program(const std::string& command) {
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  run.status = pclose(pipe);
  return run;
}

}  // namespace qelt2::testing
