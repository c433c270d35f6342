/*
 * Saves a file by filling a temporary neighbour and renaming it over the target, so the name never
 * refers to half-written content. The order matters: directories are made, the bytes written,
 * synced and closed, then the rename, and last a sync of the directory that records it. Up to and
 * including the rename, a failing step removes the temporary and returns an error text.
 * Temporaries left by a killed process are found again by their name prefix and age.
 */
#include "qelt2/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <system_error>

#include <fmt/format.h>

namespace qelt2 {
namespace {

std::string failure(std::string_view step, const std::filesystem::path& path, int error) {
  return fmt::format("{} {}: {}", step, path.string(), std::error_code(error, std::generic_category()).message());
}

std::string random_suffix() {
  // One generator per thread, so concurrent saves need no lock.
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  return fmt::format("{:016x}", generator());
}

// A new temporary file beside `path`, opened for writing; O_EXCL so that an existing file
// (or a planted link) is never reused.
expected<int, std::string> create_temporary(const std::filesystem::path& path, mode_t mode,
                                            std::filesystem::path& temporary) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary = path;
    // The temporary must sit in the target's directory, because rename cannot cross file systems.
    // For config.json the name is .config.json.tmp- and 16 hexadecimal digits.
    temporary.replace_filename("." + path.filename().string() + ".tmp-" + random_suffix());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd >= 0) return fd;
    // Only a name collision is worth another random name; other errors would come back on every
    // attempt.
    if (errno != EEXIST) return unexpected(failure("cannot create", temporary, errno));
  }
  return unexpected(failure("cannot create", temporary, EEXIST));
}

expected<void, std::string> sync_directory(const std::filesystem::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return unexpected(failure("cannot open", dir, errno));
  int result = ::fsync(fd);
  // Saved at once, since close may overwrite errno.
  int error = errno;
  ::close(fd);
  if (result != 0) return unexpected(failure("cannot sync", dir, error));
  return {};
}

}  // namespace

void remove_stale_temporaries(const std::filesystem::path& path) {
  constexpr auto STALE_AGE = std::chrono::minutes(10);
  const auto dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const std::string prefix = "." + path.filename().string() + ".tmp-";
  const auto now = std::filesystem::file_time_type::clock::now();
  std::error_code error;
  // A directory that cannot be opened yields an empty range, so nothing is removed.
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    std::error_code ignored;
    // is_regular_file follows links, hence the separate symlink test.
    if (!entry.path().filename().string().starts_with(prefix) || !entry.is_regular_file(ignored) ||
        entry.is_symlink(ignored))
      continue;
    const auto written = entry.last_write_time(ignored);
    // A file whose time cannot be read is kept, as is one dated in the future, whose age is
    // negative.
    if (!ignored && now - written > STALE_AGE) std::filesystem::remove(entry.path(), ignored);
  }
}

expected<void, std::string> create_private_directories(const std::filesystem::path& dir) {
  std::filesystem::path partial;
  for (const auto& part : dir) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return unexpected(failure("cannot create", partial, errno));
  }
  // mkdir also reports EEXIST when a plain file has that name, so the final path is checked to be
  // a directory.
  struct stat info{};
  if (::stat(dir.c_str(), &info) != 0) return unexpected(failure("cannot open", dir, errno));
  if (!S_ISDIR(info.st_mode)) return unexpected(failure("cannot create", dir, ENOTDIR));
  return {};
}

expected<void, std::string> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return unexpected(std::error_code(errno, std::generic_category()).message());
    if (written == 0) return unexpected(std::string("write accepted no bytes"));
    // write may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

expected<void, std::string> write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                                                  mode_t mode) {
  auto dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  if (auto made = create_private_directories(dir); !made) return made;

  std::filesystem::path temporary;
  auto fd = create_temporary(path, mode, temporary);
  if (!fd) return unexpected(fd.error());

  auto discard = [&](std::string error) {
    ::unlink(temporary.c_str());
    return unexpected(std::move(error));
  };
  if (auto written = write_all(*fd, bytes); !written) {
    ::close(*fd);
    return discard(fmt::format("cannot write {}: {}", temporary.string(), written.error()));
  }
  // Syncing before the rename keeps a crash from leaving the new name on content that never
  // reached the disk.
  if (::fsync(*fd) != 0) {
    int error = errno;
    ::close(*fd);
    return discard(failure("cannot sync", temporary, error));
  }
  if (::close(*fd) != 0) return discard(failure("cannot close", temporary, errno));
  if (::rename(temporary.c_str(), path.c_str()) != 0) return discard(failure("cannot replace", path, errno));
  return sync_directory(dir);
}

}  // namespace qelt2
