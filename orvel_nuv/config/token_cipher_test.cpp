/*
 * Checks sealing and opening as a round trip with freshly made keys, then with a wrong key and
 * with text that is damaged or was not sealed.
 */
#include "orvel_nuv/config/token_cipher.h"

#include <gtest/gtest.h>

namespace orvel_nuv::config {
namespace {

TEST(TokenCipher, SealedTokenOpensWithItsKeyOnly) {
  auto key = make_token_key();
  auto other = make_token_key();
  ASSERT_TRUE(key && other);
  for (const std::string& token : {std::string(), std::string("eyJhbGciOiJIUzI1NiJ9.payload.sig"), std::string(1000, 'z')}) {
    auto sealed = seal_token(token, *key);
    ASSERT_TRUE(sealed);
    EXPECT_TRUE(is_sealed_token(*sealed));
    // An empty string is found at position 0 of any text, so this check would fail for it.
    if (!token.empty()) {
      EXPECT_EQ(sealed->find(token), std::string::npos);
    }
    EXPECT_EQ(open_token(*sealed, *key), token);
    EXPECT_EQ(open_token(*sealed, *other), std::nullopt);
  }
}

TEST(TokenCipher, SameTokenSealsDifferentlyEachTime) {
  auto key = make_token_key();
  ASSERT_TRUE(key);
  EXPECT_NE(*seal_token("token", *key), *seal_token("token", *key));
}

TEST(TokenCipher, DamagedOrPlainTextDoesNotOpen) {
  auto key = make_token_key();
  ASSERT_TRUE(key);
  auto sealed = *seal_token("secret-token", *key);
  std::string flipped = sealed;
  flipped[20] = flipped[20] == 'A' ? 'B' : 'A';  // inside the ciphertext
  // Cutting 4 characters removes one whole base64 group: 40 bytes become 39, which still decode
  // but no longer match the tag. A bare prefix decodes to too few bytes, and "!!!!" is not base64.
  for (const std::string& text : {flipped, sealed.substr(0, sealed.size() - 4), std::string("enc:v1:"),
                                  std::string("enc:v1:!!!!"), std::string("plain-token")})
    EXPECT_EQ(open_token(text, *key), std::nullopt) << text;
  EXPECT_FALSE(is_sealed_token("plain-token"));
}

}  // namespace
}  // namespace orvel_nuv::config
