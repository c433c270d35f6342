#pragma once

// For tests only: runs one test of the running test binary in a fresh process.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace qelt2::testing {

// The variable a child test reads to know that it was started by `run_test_in_child`.
inline constexpr const char* kChildVariable = "QELT2_CHILD_TEST";

// Runs the test `name` ("Suite.Test") of this binary with `set` added to and `unset` removed
// from the environment; returns its exit status, or -1 when it did not exit normally.
inline int run_test_in_child(const std::string& name, const std::vector<std::pair<std::string, std::string>>& set,
                             const std::vector<std::string>& unset = {}) {
  std::string filter = "--gtest_filter=" + name;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv(kChildVariable, name.c_str(), 1);
    for (const auto& [key, value] : set) ::setenv(key.c_str(), value.c_str(), 1);
    for (const auto& key : unset) ::unsetenv(key.c_str());
    ::execl("/proc/self/exe", "/proc/self/exe", filter.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// True inside the child process that `run_test_in_child` started for `name`.
inline bool is_child_test(const std::string& name) {
  const char* value = std::getenv(kChildVariable);
  return value != nullptr && name == value;
}

}  // namespace qelt2::testing
