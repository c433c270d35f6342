/*
 * Seals an account token into printable text and opens it again with the same key, through the
 * OpenSSL functions that openssl() hands out. Both directions share one layout: the prefix, then
 * base64 of a 12-byte nonce, the ciphertext and a 16-byte tag, cut at the same offsets on opening.
 * The functions that encrypt, decrypt or draw random bytes call load_openssl first, because the
 * helpers use openssl() without checking that it is ready. Failures come back as an error text or
 * as none.
 */
#include "orvel_nuv/config/token_cipher.h"

#include <memory>
#include <vector>

#include "orvel_nuv/config/openssl_api.h"

namespace orvel_nuv::config {
namespace {

constexpr std::string_view PREFIX = "enc:v1:";
// OpenSSL's GCM expects 12 bytes by default, so neither direction sets a nonce length.
constexpr int NONCE_SIZE = 12;
constexpr int TAG_SIZE = 16;
// Binds the ciphertext to its use, so a sealed value cannot pass for another kind of secret.
constexpr std::string_view ASSOCIATED = "orvel-nuv saved account token";
// The tag covers this text too, so changing it makes tokens that are already saved impossible to
// open.
constexpr int ASSOCIATED_SIZE = static_cast<int>(ASSOCIATED.size());

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// May hold null, which both callers test before they use it.
CipherContext new_context() { return CipherContext(openssl().evp_cipher_ctx_new(), openssl().evp_cipher_ctx_free); }

const unsigned char* bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::string base64(const std::vector<unsigned char>& data) {
  // Rounds up to whole groups of 3 bytes: 28 bytes give 4 * (30 / 3) = 40 characters.
  // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
  std::string out(4 * ((data.size() + 2) / 3), '\0');
  int written = openssl().evp_encode_block(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                                           static_cast<int>(data.size()));
  out.resize(static_cast<std::size_t>(written));
  return out;
}

std::optional<std::vector<unsigned char>> unbase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<unsigned char> out(3 * text.size() / 4);
  int written = openssl().evp_decode_block(out.data(), bytes(text), static_cast<int>(text.size()));
  if (written < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding as data bytes.
  std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
  // For 40 characters ending in "==" the decoder reports 30 bytes, of which 28 are kept.
  out.resize(static_cast<std::size_t>(written) - padding);
  return out;
}

}  // namespace

bool is_sealed_token(std::string_view stored) { return stored.starts_with(PREFIX); }

qelt2::expected<TokenKey, std::string> make_token_key() {
  if (auto loaded = load_openssl(); !loaded) return qelt2::unexpected(loaded.error());
  TokenKey key{};
  if (openssl().rand_bytes(key.data(), static_cast<int>(key.size())) != 1)
    return qelt2::unexpected(std::string("no random source for the token key"));
  return key;
}

qelt2::expected<std::string, std::string> seal_token(std::string_view token, const TokenKey& key) {
  if (auto loaded = load_openssl(); !loaded) return qelt2::unexpected(loaded.error());
  std::vector<unsigned char> out(NONCE_SIZE + token.size() + TAG_SIZE);
  unsigned char* nonce = out.data();
  unsigned char* cipher = out.data() + NONCE_SIZE;
  const OpenSslApi& c = openssl();
  if (c.rand_bytes(nonce, NONCE_SIZE) != 1) return qelt2::unexpected(std::string("no random source for the token nonce"));

  auto ctx = new_context();
  int length = 0;
  // The order matters: the associated text goes in first, with a null output because it is
  // authenticated but not encrypted, and the tag can be read only after the final call. GCM
  // ciphertext is as long as its input, so the tag starts at cipher + token.size().
  bool ok = ctx && c.evp_encrypt_init_ex(ctx.get(), c.evp_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
            c.evp_encrypt_update(ctx.get(), nullptr, &length, bytes(ASSOCIATED), ASSOCIATED_SIZE) == 1 &&
            c.evp_encrypt_update(ctx.get(), cipher, &length, bytes(token), static_cast<int>(token.size())) == 1 &&
            c.evp_encrypt_final_ex(ctx.get(), cipher + length, &length) == 1 &&
            c.evp_cipher_ctx_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TAG_SIZE, cipher + token.size()) == 1;
  if (!ok) return qelt2::unexpected(std::string("token encryption failed"));
  return std::string(PREFIX) + base64(out);
}

std::optional<std::string> open_token(std::string_view sealed, const TokenKey& key) {
  if (!is_sealed_token(sealed) || !load_openssl()) return std::nullopt;
  auto data = unbase64(sealed.substr(PREFIX.size()));
  // An empty token takes exactly these 28 bytes; anything shorter would make cipher_size negative.
  if (!data || data->size() < NONCE_SIZE + TAG_SIZE) return std::nullopt;

  const unsigned char* nonce = data->data();
  const unsigned char* cipher = data->data() + NONCE_SIZE;
  int cipher_size = static_cast<int>(data->size()) - NONCE_SIZE - TAG_SIZE;
  // Copied because the control call takes a pointer to non-const data.
  std::vector<unsigned char> tag(cipher + cipher_size, cipher + cipher_size + TAG_SIZE);
  std::string token(static_cast<std::size_t>(cipher_size), '\0');

  const OpenSslApi& c = openssl();
  auto ctx = new_context();
  int length = 0;
  auto* plain = reinterpret_cast<unsigned char*>(token.data());
  bool ok = ctx && c.evp_decrypt_init_ex(ctx.get(), c.evp_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
            c.evp_decrypt_update(ctx.get(), nullptr, &length, bytes(ASSOCIATED), ASSOCIATED_SIZE) == 1 &&
            c.evp_decrypt_update(ctx.get(), plain, &length, cipher, cipher_size) == 1 &&
            c.evp_cipher_ctx_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TAG_SIZE, tag.data()) == 1 &&
            c.evp_decrypt_final_ex(ctx.get(), plain + length, &length) == 1;
  // The decrypted bytes are already in token before the tag is checked, so they may be returned
  // only when the final call has accepted it.
  if (!ok) return std::nullopt;
  return token;
}

}  // namespace orvel_nuv::config
