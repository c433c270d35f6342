#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "orvel_nuv/config/token_cipher.h"
#include "qelt2/core/expected.h"

namespace orvel_nuv::config {

// Keeps the key that protects saved tokens; makes it on first use.
class KeyStore {
 public:
  virtual ~KeyStore() = default;
  virtual qelt2::expected<TokenKey, std::string> key() = 0;
};

// The key as 32 raw bytes in a 0600 file (its directory 0700).
class FileKeyStore final : public KeyStore {
 public:
  explicit FileKeyStore(std::filesystem::path path) : path_(std::move(path)) {}
  qelt2::expected<TokenKey, std::string> key() override;

 private:
  std::filesystem::path path_;
};

// The process's key store: the key file once one exists, else the Secret Service when it
// answers within a short time, else a new key file. The key is remembered after the first use.
KeyStore& default_key_store();

}  // namespace orvel_nuv::config
