/*
 * Finds, makes and destroys the key that protects saved tokens, in a private file or through the
 * Secret Service. `DefaultKeyStore` picks the place: a key file that exists wins, then a service
 * that is present, and it makes a new file only when the service is absent and creation was asked
 * for. `FileKeyStore` tightens the modes of an existing file and its folder before it reads the
 * bytes. Failures come back as text in the `expected`, and `DefaultKeyStore` remembers its answer
 * under a mutex.
 */
#include "orvel_nuv/config/key_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <system_error>

#include <fmt/format.h>

#include "orvel_nuv/config/paths.h"
#include "orvel_nuv/config/secret_service.h"
#include "qelt2/core/atomic_file.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::config {
namespace {

constexpr std::chrono::milliseconds SECRET_SERVICE_WAIT{1500};
constexpr std::string_view LOG_TARGET = "orvel_nuv::config";

std::string failure(std::string_view step, const std::filesystem::path& path, int error) {
  return fmt::format("{} {}: {}", step, path.string(), std::error_code(error, std::generic_category()).message());
}

// Loops because one read may return fewer bytes than asked; a signal that arrives before any data
// gives EINTR, and the read is tried again.
qelt2::expected<TokenKey, std::string> read_key(int fd, const std::filesystem::path& path) {
  TokenKey key{};
  std::size_t have = 0;
  while (have < key.size()) {
    ssize_t got = ::read(fd, key.data() + have, key.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return qelt2::unexpected(failure("cannot read", path, errno));
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  char extra;
  // One more read must hit the end: with a 32-byte key, a 5-byte file stops at `have` = 5 and a
  // 33-byte file still yields a byte, so both are refused.
  if (have != key.size() || ::read(fd, &extra, 1) != 0)
    return qelt2::unexpected(fmt::format("token key file {} is damaged", path.string()));
  return key;
}

// Takes group and other access away from a key file or its folder; refused when that fails.
qelt2::expected<void, std::string> make_private(int fd, const std::filesystem::path& path, mode_t mode) {
  struct stat info{};
  if (::fstat(fd, &info) != 0) return qelt2::unexpected(failure("cannot inspect", path, errno));
  if ((info.st_mode & 0777) == mode) return {};
  if (info.st_uid != ::geteuid())
    return qelt2::unexpected(fmt::format("token key {} belongs to another user", path.string()));
  if (::fchmod(fd, mode) != 0)
    return qelt2::unexpected(fmt::format("token key {} is open to other users and cannot be made private: {}",
                                         path.string(), std::error_code(errno, std::generic_category()).message()));
  qelt2::log::logger(LOG_TARGET).warn("Права {} были шире нужного, исправлены на {:04o}", path.string(), mode);
  return {};
}

// Opens the folder without creating it, so it must exist by now; a bare file name means the
// working directory.
qelt2::expected<void, std::string> make_folder_private(const std::filesystem::path& path) {
  auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return qelt2::unexpected(failure("cannot open", folder, errno));
  auto made = make_private(fd, folder, 0700);
  ::close(fd);
  return made;
}

// Written whole through a temporary file, so a crash never leaves a short key behind.
qelt2::expected<TokenKey, std::string> create_key_file(const std::filesystem::path& path) {
  auto key = make_token_key();
  if (!key) return key;
  std::string_view bytes(reinterpret_cast<const char*>(key->data()), key->size());
  if (auto written = qelt2::write_file_atomically(path, bytes); !written) return qelt2::unexpected(written.error());
  // If this fails the file is already in place, so the next `key()` goes through `existing_key()`
  // and tries the folder again.
  if (auto made = make_folder_private(path); !made) return qelt2::unexpected(made.error());
  qelt2::log::logger(LOG_TARGET).info("Создан новый ключ токенов: {}", path.string());
  return key;
}

class DefaultKeyStore final : public KeyStore {
 public:
  qelt2::expected<TokenKey, std::string> key() override { return find(true); }
  qelt2::expected<TokenKey, std::string> existing_key() override { return find(false); }

  qelt2::expected<void, std::string> discard() override {
    std::lock_guard lock(mutex_);
    found_.reset();
    const auto path = token_key_path();
    struct stat info{};
    // Any error but ENOENT counts as a file being there, so trouble reaching it is reported and
    // not mistaken for absence.
    if (::lstat(path.c_str(), &info) == 0 || errno != ENOENT) return FileKeyStore(path).discard();
    if (secret_service_presence(SECRET_SERVICE_WAIT) != SecretServicePresence::Absent)
      return forget_secret_service_key(SECRET_SERVICE_WAIT);
    return {};
  }

 private:
  qelt2::expected<TokenKey, std::string> find(bool create) {
    // Held through the whole look-up, so callers arriving together can't each make a key.
    std::lock_guard lock(mutex_);
    if (found_) return *found_;
    auto found = look_up(create);
    // A missing key may still be made later in the run; any other answer holds for the run.
    if (found || create || !missing_) found_ = found;
    return found;
  }

  qelt2::expected<TokenKey, std::string> look_up(bool create) {
    missing_ = false;
    auto path = token_key_path();
    FileKeyStore file(path);
    struct stat info{};
    if (::lstat(path.c_str(), &info) == 0 || errno != ENOENT) return file.existing_key();
    switch (secret_service_presence(SECRET_SERVICE_WAIT)) {
      case SecretServicePresence::Present: return secret_service_key(SECRET_SERVICE_WAIT);
      // No file is made here: it would win over the service in later look-ups and hide a key the
      // service may hold.
      case SecretServicePresence::Silent:
        return qelt2::unexpected(std::string("the Secret Service did not answer in time"));
      case SecretServicePresence::Absent: break;
    }
    if (create) return file.key();
    missing_ = true;
    return file.existing_key();
  }

  std::mutex mutex_;
  std::optional<qelt2::expected<TokenKey, std::string>> found_;
  // Lets `find` tell "no key yet" from other failures; set only when there is no file, the service
  // is absent and creation was not asked for.
  bool missing_ = false;
};

// Checks the open descriptor, so the type and mode tested belong to the very file that is read; a
// failed step returns before any key byte is read.
qelt2::expected<TokenKey, std::string> read_private_key(int fd, const std::filesystem::path& path) {
  struct stat info{};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    return qelt2::unexpected(fmt::format("token key {} is not a regular file", path.string()));
  if (auto made = make_private(fd, path, 0600); !made) return qelt2::unexpected(made.error());
  if (auto made = make_folder_private(path); !made) return qelt2::unexpected(made.error());
  return read_key(fd, path);
}

}  // namespace

qelt2::expected<TokenKey, std::string> FileKeyStore::existing_key() {
  // A first save killed midway leaves a temporary holding a key; it is never read again.
  qelt2::remove_stale_temporaries(path_);
  // O_NONBLOCK keeps a FIFO at this path from blocking the open; O_NOFOLLOW makes a link fail with
  // ELOOP.
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0 && errno == ELOOP) return qelt2::unexpected(fmt::format("token key {} is a symbolic link", path_.string()));
  if (fd < 0) return qelt2::unexpected(failure("cannot open", path_, errno));
  auto key = read_private_key(fd, path_);
  ::close(fd);
  return key;
}

qelt2::expected<TokenKey, std::string> FileKeyStore::key() {
  struct stat info{};
  // lstat sees a dangling link as existing, so a new key is made only when the name itself is
  // missing.
  if (::lstat(path_.c_str(), &info) != 0 && errno == ENOENT) {
    qelt2::remove_stale_temporaries(path_);
    return create_key_file(path_);
  }
  return existing_key();
}

// Removing a file takes no room, so this works on a full disk too.
qelt2::expected<void, std::string> FileKeyStore::discard() {
  // An absent file counts as removed, so repeating the call succeeds.
  if (::unlink(path_.c_str()) != 0 && errno != ENOENT) return qelt2::unexpected(failure("cannot remove", path_, errno));
  qelt2::log::logger(LOG_TARGET).info("Ключ сохранённых токенов удалён: {}", path_.string());
  return {};
}

KeyStore& default_key_store() {
  static auto* store = new DefaultKeyStore();  // leaked: used until the process ends
  return *store;
}

}  // namespace orvel_nuv::config
