#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "orvel_nuv/config/token_cipher.h"
#include "qelt2/core/expected.h"

namespace orvel_nuv::config {

// Keeps the key that protects saved tokens.
class KeyStore {
 public:
  virtual ~KeyStore() = default;
  // The key, made on first use when none exists anywhere yet.
  virtual qelt2::expected<TokenKey, std::string> key() = 0;
  // The key only when one exists already: reading saved tokens must never make a new one.
  virtual qelt2::expected<TokenKey, std::string> existing_key() = 0;
  // Destroys the key, so that no token saved with it opens again (a token kept in a file that
  // could not be rewritten); the next save makes a new one.
  virtual qelt2::expected<void, std::string> discard() = 0;
};

// The key as 32 raw bytes in a 0600 file (its directory 0700). An existing file or folder
// open to others is made private first, or refused. A damaged file is an error and stays.
class FileKeyStore final : public KeyStore {
 public:
  explicit FileKeyStore(std::filesystem::path path) : path_(std::move(path)) {}
  qelt2::expected<TokenKey, std::string> key() override;
  qelt2::expected<TokenKey, std::string> existing_key() override;
  qelt2::expected<void, std::string> discard() override;

 private:
  std::filesystem::path path_;
};

// The process's key store: the key file once one exists, else the Secret Service when it is
// on the bus, else a new key file. A Secret Service that does not answer in time leaves the
// key unavailable for this run (asked again at the next start). The key, or that failure, is
// remembered after the first use.
KeyStore& default_key_store();

}  // namespace orvel_nuv::config
