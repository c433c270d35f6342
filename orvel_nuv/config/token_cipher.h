#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "qelt2/core/expected.h"

namespace orvel_nuv::config {

// The 256-bit key that protects saved tokens at rest.
using TokenKey = std::array<unsigned char, 32>;

// True for the protected form that `seal_token` writes; anything else read from a file is a
// plain token of an older client.
bool is_sealed_token(std::string_view stored);

// AES-256-GCM with a fresh random nonce, as "enc:v1:" and base64 of nonce, ciphertext and tag.
qelt2::expected<std::string, std::string> seal_token(std::string_view token, const TokenKey& key);

// The token, or none when the text is not a sealed token of this key (wrong key, damaged text).
std::optional<std::string> open_token(std::string_view sealed, const TokenKey& key);

// A new random key.
qelt2::expected<TokenKey, std::string> make_token_key();

}  // namespace orvel_nuv::config
