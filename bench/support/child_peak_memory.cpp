/*
 * Measures how far a piece of work raises resident memory, in a forked process that reports
 * through a pipe. The child measures, writes one ChildPeak and exits; the parent reads it, reaps
 * the child and accepts the figures only if the read and the exit status are both good.
 */
#include "bench/support/child_peak_memory.h"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/support/peak_memory.h"

namespace bench {

namespace {

std::optional<ChildPeak> measure(const std::function<std::size_t()>& work) {
  work();
  ::malloc_trim(0);
  if (!reset_peak()) return std::nullopt;
  const double before = status_bytes("VmRSS:");
  ChildPeak peak;
  peak.result = work();
  const double after = status_bytes("VmHWM:");
  if (before < 0 || after < 0) return std::nullopt;
  peak.growth_bytes = after - before;
  return peak;
}

}  // namespace

std::optional<ChildPeak> peak_in_child(const std::function<std::size_t()>& work) {
  int fds[2];
  if (::pipe(fds) != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const auto peak = measure(work);
    const bool sent = peak && ::write(fds[1], &*peak, sizeof *peak) == static_cast<ssize_t>(sizeof *peak);
    ::_exit(sent ? 0 : 1);
  }
  ::close(fds[1]);
  ChildPeak peak;
  // With the parent's write end closed, a child that dies without writing gives a short read, not
  // an endless wait.
  const bool received = pid > 0 && ::read(fds[0], &peak, sizeof peak) == static_cast<ssize_t>(sizeof peak);
  ::close(fds[0]);
  int status = 0;
  if (pid > 0) ::waitpid(pid, &status, 0);
  if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return peak;
}

}  // namespace bench
