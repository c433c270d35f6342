/*
 * Reads a whole file into memory up to a size limit, returning either the bytes or an error text.
 * The outer function owns the descriptor; the inner one checks the file type and reads to the end.
 */
#include "qelt2/core/read_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace qelt2 {
namespace {

std::string errno_text() { return std::error_code(errno, std::generic_category()).message(); }

expected<std::vector<std::uint8_t>, std::string> read_open_file(int fd, std::size_t max_bytes) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return unexpected(errno_text());
  // A directory reads as the system says ("Is a directory").
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) return unexpected(std::string("not a regular file"));
  std::vector<std::uint8_t> bytes;
  // Sized once: growing by doubling would hold two copies of a large file at the peak.
  if (S_ISREG(info.st_mode) && info.st_size > 0) bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), max_bytes));
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data came, so it is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return unexpected(errno_text());
    if (got == 0) return bytes;
    // `bytes` never exceeds the limit, so the subtraction cannot wrap. A file of exactly
    // `max_bytes` passes.
    if (static_cast<std::size_t>(got) > max_bytes - bytes.size())
      return unexpected(fmt::format("larger than {} bytes", max_bytes));
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
}

}  // namespace

expected<std::vector<std::uint8_t>, std::string> read_whole_file(const std::filesystem::path& path,
                                                                  std::size_t max_bytes) {
  // O_NONBLOCK keeps the open from waiting on a pipe with no writer; the type check then refuses
  // it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return unexpected(errno_text());
  // Error text is made before the close, which could change errno.
  auto bytes = read_open_file(fd, max_bytes);
  ::close(fd);
  return bytes;
}

}  // namespace qelt2
