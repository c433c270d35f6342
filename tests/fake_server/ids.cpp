/*
 * Makes random identifiers and converts bytes and UUID texts to one lower-case form. The random
 * functions draw from OpenSSL and share to_hex for their text.
 */
#include "tests/fake_server/ids.h"

#include <openssl/rand.h>

#include <cctype>
#include <vector>

namespace tests::fake_server {

std::string to_hex(const unsigned char* data, std::size_t size) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    // High half first, so the byte 0xAF becomes "af".
    out += DIGITS[data[i] >> 4];
    out += DIGITS[data[i] & 15];
  }
  return out;
}

namespace {

std::vector<unsigned char> random_bytes(std::size_t size) {
  std::vector<unsigned char> bytes(size);
  // Ends the process when OpenSSL cannot deliver, so that no identifier is made from the zeroed
  // buffer.
  if (RAND_bytes(bytes.data(), static_cast<int>(size)) != 1) std::abort();
  return bytes;
}

}  // namespace

std::string random_hex(std::size_t bytes) {
  const auto data = random_bytes(bytes);
  return to_hex(data.data(), data.size());
}

std::string new_uuid() {
  auto data = random_bytes(16);
  // The high half of byte 6 becomes the version, 4: 0xA7 turns into 0x47. In byte 8 the top two
  // bits become 10, the variant: 0xFF turns into 0xBF.
  data[6] = static_cast<unsigned char>((data[6] & 0x0f) | 0x40);
  data[8] = static_cast<unsigned char>((data[8] & 0x3f) | 0x80);
  const std::string hex = to_hex(data.data(), data.size());
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

std::string normalize_uuid(std::string_view text) {
  if (text.size() != 36) return {};
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Dashes must stand exactly at these four places and hex digits elsewhere. Version and variant
    // are not checked.
    if (dash ? c != '-' : !std::isxdigit(c)) return {};
    out += static_cast<char>(std::tolower(c));
  }
  return out;
}

}  // namespace tests::fake_server
