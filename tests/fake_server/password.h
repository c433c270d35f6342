#pragma once

#include <string>
#include <string_view>

namespace tests::fake_server {

// "pbkdf2_sha256$<iterations>$<salt hex>$<hash hex>" of a password with a fresh salt.
std::string hash_password(std::string_view password);
// Whether `password` gives `stored` (compared in constant time); false for a malformed hash.
bool verify_password(std::string_view password, std::string_view stored);

}  // namespace tests::fake_server
