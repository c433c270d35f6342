#include "orvel_nuv/config/broken_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>

#include <fmt/format.h>

namespace orvel_nuv::config {
namespace {

std::string utc_stamp(std::chrono::system_clock::time_point now) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// The copy may hold tokens of an older client in the clear: keep it private. Only a regular
// file itself: a moved link must not change the mode of what it points to.
void make_private(const std::filesystem::path& copy) {
  int fd = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return;
  struct stat info{};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) ::fchmod(fd, 0600);
  ::close(fd);
}

}  // namespace

qelt2::expected<std::filesystem::path, std::string> keep_broken_file(const std::filesystem::path& path,
                                                                     std::chrono::system_clock::time_point now) {
  auto base = path.string() + ".broken-" + utc_stamp(now);
  for (int n = 1; n < 100; ++n) {
    std::filesystem::path target = n == 1 ? base : fmt::format("{}-{}", base, n);
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      make_private(target);
      return target;
    }
    if (errno != EEXIST)
      return qelt2::unexpected(fmt::format("cannot move {} aside: {}", path.string(),
                                           std::error_code(errno, std::generic_category()).message()));
  }
  return qelt2::unexpected(fmt::format("cannot move {} aside: too many broken copies", path.string()));
}

}  // namespace orvel_nuv::config
