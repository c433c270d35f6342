// A typed or saved server address over arbitrary bytes: refused with the form's key, or an
// http(s) address without any user name or password that reads back to itself, as it does
// when the saved address is read at the next start.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "orvel_nuv/pages/login/server_address.h"
#include "qelt2/net/url.h"
#include "tests/fuzz/record_checks.h"

namespace {

using fuzz::require;

// The authority: what follows "://" up to the path, query or fragment.
std::string_view authority(std::string_view url) {
  const std::size_t start = url.find("://");
  require(start != std::string_view::npos);
  const std::string_view rest = url.substr(start + 3);
  return rest.substr(0, rest.find_first_of("/?#"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view typed(reinterpret_cast<const char*>(bytes), size);
  const auto used = orvel_nuv::pages::login::server_address(typed);
  if (!used) {
    require(used.error() == orvel_nuv::pages::login::INVALID_ADDRESS_KEY);
    return 0;
  }
  require(used->starts_with("http://") || used->starts_with("https://"));
  require(authority(*used).find('@') == std::string_view::npos);
  const auto parts = qelt2::net::parse_url(*used);
  require(parts && !parts->host.empty());
  const auto again = orvel_nuv::pages::login::server_address(*used);
  require(again && *again == *used);
  return 0;
}
