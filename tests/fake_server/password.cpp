/*
 * Turns a password into a self-describing text and checks a password against such a text. Both
 * directions use the same derivation; verification takes the salt and the iteration count from the
 * stored text, so each hash carries what is needed to repeat it.
 */
#include "tests/fake_server/password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <charconv>
#include <optional>
#include <vector>

#include "tests/fake_server/ids.h"

namespace tests::fake_server {

namespace {

constexpr std::string_view SCHEME = "pbkdf2_sha256";
// Used for new hashes only, so a change leaves stored ones valid. HASH_BYTES differs: verification
// demands that exact length.
constexpr int ITERATIONS = 10000;
constexpr std::size_t HASH_BYTES = 32;

std::optional<std::vector<unsigned char>> from_hex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::vector<unsigned char> out(hex.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto [end, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, out[i], 16);
    // The end check catches a pair with one good digit: in "4g" the parse succeeds but stops after
    // "4".
    if (ec != std::errc() || end != hex.data() + 2 * i + 2) return std::nullopt;
  }
  return out;
}

std::vector<unsigned char> derive(std::string_view password, const std::vector<unsigned char>& salt,
                                  int iterations) {
  std::vector<unsigned char> out(HASH_BYTES);
  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                    iterations, EVP_sha256(), static_cast<int>(out.size()), out.data());
  return out;
}

std::string to_hex_bytes(const std::vector<unsigned char>& bytes) { return to_hex(bytes.data(), bytes.size()); }

// Splits "a$b$c$d" into its four fields.
std::optional<std::vector<std::string_view>> fields_of(std::string_view stored) {
  std::vector<std::string_view> fields;
  while (true) {
    const auto dollar = stored.find('$');
    fields.push_back(stored.substr(0, dollar));
    if (dollar == std::string_view::npos) break;
    stored.remove_prefix(dollar + 1);
  }
  if (fields.size() != 4) return std::nullopt;
  return fields;
}

}  // namespace

std::string hash_password(std::string_view password) {
  const std::string salt = random_hex(16);
  // The salt goes into the derivation as its 16 bytes, not as its 32 hex digits. The result has 13
  // + 1 + 5 + 1 + 32 + 1 + 64 = 117 characters.
  return std::string(SCHEME) + "$" + std::to_string(ITERATIONS) + "$" + salt + "$" +
         to_hex_bytes(derive(password, *from_hex(salt), ITERATIONS));
}

bool verify_password(std::string_view password, std::string_view stored) {
  const auto fields = fields_of(stored);
  if (!fields || (*fields)[0] != SCHEME) return false;
  int iterations = 0;
  const std::string_view count = (*fields)[1];
  // The upper bound limits how much work a stored text can demand; 1000000 itself is still
  // accepted.
  if (std::from_chars(count.data(), count.data() + count.size(), iterations).ec != std::errc() || iterations <= 0 ||
      iterations > 1000000)
    return false;
  const auto salt = from_hex((*fields)[2]);
  const auto expected = from_hex((*fields)[3]);
  // The length must be checked before the comparison, which reads HASH_BYTES bytes from both
  // sides.
  if (!salt || !expected || expected->size() != HASH_BYTES) return false;
  const auto actual = derive(password, *salt, iterations);
  return CRYPTO_memcmp(actual.data(), expected->data(), HASH_BYTES) == 0;
}

}  // namespace tests::fake_server
