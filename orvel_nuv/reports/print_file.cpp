/*
 * Keeps the PDFs made for printing in a per-user folder under the temporary directory.
 * print_folder makes or accepts that folder and checks its owner and mode, write_temp_pdf adds a
 * uniquely named file to it, and remove_stale_prints deletes old ones. The last two take the
 * folder as given, so callers get it from print_folder first.
 */
#include "orvel_nuv/reports/print_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

namespace orvel_nuv::reports {

namespace {

// Writing and cleaning up share these two: a file is removed later only if its name still has
// both.
constexpr std::string_view PREFIX = "orvel-readings-";
constexpr std::string_view SUFFIX = ".pdf";

std::string os_error(int number) { return std::system_category().message(number); }

// write may take fewer bytes than asked: if 4 of 10 are written, the loop goes on with the other
// 6. A call interrupted by a signal is repeated.
qelt2::expected<void, std::string> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return qelt2::unexpected(os_error(errno));
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

}  // namespace

qelt2::expected<std::filesystem::path, std::string> print_folder() {
  std::error_code error;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  if (error) return qelt2::unexpected(error.message());
  return print_folder(temp);
}

qelt2::expected<std::filesystem::path, std::string> print_folder(const std::filesystem::path& base) {
  // The user id in the name gives users who share a temporary directory separate folders.
  const std::filesystem::path folder = base / fmt::format("orvel-nuv-prints-{}", ::geteuid());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return qelt2::unexpected(fmt::format("{}: {}", folder.string(), os_error(errno)));
  // Someone else's folder or a link in its place would let others read or replace the file.
  struct stat info {};
  // lstat looks at a link itself where stat would follow it to its target.
  if (::lstat(folder.c_str(), &info) != 0) return qelt2::unexpected(fmt::format("{}: {}", folder.string(), os_error(errno)));
  // Any group or other permission bit refuses the folder: 0755 & 077 is 055, 0700 & 077 is 0.
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
    return qelt2::unexpected(fmt::format("{}: not a private folder of this user", folder.string()));
  return folder;
}

qelt2::expected<std::filesystem::path, std::string> write_temp_pdf(std::string_view bytes,
                                                                   const std::filesystem::path& folder) {
  // mkostemps writes the chosen characters over the six X in this string, so afterwards it holds
  // the real path.
  std::string name = (folder / fmt::format("{}XXXXXX{}", PREFIX, SUFFIX)).string();
  // mkostemps opens with O_CREAT | O_EXCL and mode 0600.
  const int fd = ::mkostemps(name.data(), static_cast<int>(SUFFIX.size()), O_CLOEXEC);
  if (fd < 0) return qelt2::unexpected(fmt::format("{}: {}", folder.string(), os_error(errno)));
  auto written = write_all(fd, bytes);
  // close can report a write error that came late; an earlier error from write_all is kept
  // instead.
  if (::close(fd) != 0 && written) written = qelt2::unexpected(os_error(errno));
  if (!written) {
    ::unlink(name.c_str());
    return qelt2::unexpected(fmt::format("{}: {}", name, written.error()));
  }
  return std::filesystem::path(name);
}

void remove_stale_prints(const std::filesystem::path& folder, std::filesystem::file_time_type now) {
  // Errors are not reported: a folder that cannot be opened gives no entries.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(PREFIX) || !name.ends_with(SUFFIX) || !entry.is_regular_file(error)) continue;
    const auto written = entry.last_write_time(error);
    if (!error && written < now - PRINT_FILE_AGE) std::filesystem::remove(entry.path(), error);
  }
}

}  // namespace orvel_nuv::reports
