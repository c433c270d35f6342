#pragma once

// Test support: while it lives, a file cannot grow past a size, as on a full disk; the write
// that would pass it fails (and is not killed by the signal it raises).

#include <signal.h>
#include <sys/resource.h>

namespace qelt2::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit small = old_;
    small.rlim_cur = bytes;
    applied_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool applied() const { return applied_; }

 private:
  rlimit old_{};
  bool applied_ = false;
};

}  // namespace qelt2::testing
