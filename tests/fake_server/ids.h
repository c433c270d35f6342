#pragma once

#include <string>
#include <string_view>

namespace tests::fake_server {

// Lower-case hex of the bytes.
std::string to_hex(const unsigned char* data, std::size_t size);
// A random version 4 UUID in the lower-case hyphenated form.
std::string new_uuid();
// `bytes` random bytes as lower-case hex.
std::string random_hex(std::size_t bytes);
// The lower-case hyphenated form of a UUID text, or empty when it is not one.
std::string normalize_uuid(std::string_view text);

}  // namespace tests::fake_server
