#include "orvel_nuv/config/key_store.h"

#include <fcntl.h>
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

std::string failure(std::string_view step, const std::filesystem::path& path, int error) {
  return fmt::format("{} {}: {}", step, path.string(), std::error_code(error, std::generic_category()).message());
}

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
  if (have != key.size() || ::read(fd, &extra, 1) != 0)
    return qelt2::unexpected(fmt::format("token key file {} is damaged", path.string()));
  return key;
}

// Written whole through a temporary file, so a crash never leaves a short key behind.
qelt2::expected<TokenKey, std::string> create_key_file(const std::filesystem::path& path) {
  auto key = make_token_key();
  if (!key) return key;
  std::string_view bytes(reinterpret_cast<const char*>(key->data()), key->size());
  if (auto written = qelt2::write_file_atomically(path, bytes); !written) return qelt2::unexpected(written.error());
  return key;
}

class DefaultKeyStore final : public KeyStore {
 public:
  qelt2::expected<TokenKey, std::string> key() override {
    std::lock_guard lock(mutex_);
    if (key_) return *key_;
    auto found = find();
    if (found) key_ = *found;
    return found;
  }

 private:
  qelt2::expected<TokenKey, std::string> find() {
    auto path = token_key_path();
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored) && secret_service_answers(SECRET_SERVICE_WAIT)) {
      auto key = secret_service_key(SECRET_SERVICE_WAIT);
      if (key) return key;
      qelt2::log::logger("orvel_nuv::config").warn("Secret Service недоступен, ключ токенов в файле: {}", key.error());
    }
    return FileKeyStore(path).key();
  }

  std::mutex mutex_;
  std::optional<TokenKey> key_;
};

}  // namespace

qelt2::expected<TokenKey, std::string> FileKeyStore::key() {
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0 && errno == ENOENT) return create_key_file(path_);
  if (fd < 0) return qelt2::unexpected(failure("cannot open", path_, errno));
  auto key = read_key(fd, path_);
  ::close(fd);
  return key;
}

KeyStore& default_key_store() {
  static auto* store = new DefaultKeyStore();  // leaked: used until the process ends
  return *store;
}

}  // namespace orvel_nuv::config
