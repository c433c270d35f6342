#include "orvel_nuv/pages/login/server_address.h"

#include <algorithm>
#include <cctype>

#include "qelt2/net/url.h"

namespace orvel_nuv::pages::login {
namespace {

bool is_web_scheme(std::string scheme) {
  std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "http" || scheme == "https";
}

// The address without the "user:password@" of its authority.
std::string without_user_info(std::string_view url) {
  const std::size_t scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos) return std::string(url);
  const std::size_t start = scheme_end + 3;
  const std::size_t end = std::min(url.find_first_of("/?#", start), url.size());
  const std::size_t at = url.substr(start, end - start).rfind('@');
  if (at == std::string_view::npos) return std::string(url);
  return std::string(url.substr(0, start)) + std::string(url.substr(start + at + 1));
}

}  // namespace

qelt2::expected<std::string, std::string_view> server_address(std::string_view typed) {
  const auto parts = qelt2::net::parse_url(typed);
  if (!parts || !is_web_scheme(parts->scheme) || parts->host.empty()) return qelt2::unexpected(INVALID_ADDRESS_KEY);
  return without_user_info(typed);
}

}  // namespace orvel_nuv::pages::login
