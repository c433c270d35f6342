#include "orvel_nuv/pages/login/server_address.h"

#include <optional>

#include "qelt2/net/url.h"

namespace orvel_nuv::pages::login {
namespace {

// The address rebuilt from what the parser read, so that no spelling of a user name or password
// survives; the parser gives the scheme in lower case. A bare "/" path is left out, as the
// calls' paths are appended to the address.
std::string rebuilt(const qelt2::net::UrlParts& parts) {
  std::string url = parts.scheme + "://";
  url += parts.host.find(':') != std::string::npos ? "[" + parts.host + "]" : parts.host;
  if (parts.port) url += ":" + std::to_string(*parts.port);
  if (parts.target != "/") url += parts.target;
  return url;
}

std::optional<std::string> web_address(std::string_view text) {
  const auto parts = qelt2::net::parse_url(text);
  if (!parts || (parts->scheme != "http" && parts->scheme != "https") || parts->host.empty()) return std::nullopt;
  return rebuilt(*parts);
}

}  // namespace

qelt2::expected<std::string, std::string_view> server_address(std::string_view typed) {
  const auto used = web_address(typed);
  // The saved address is read again at the next start. The parser decodes the host only after
  // reading it, so "%38" gives "8", which reads again as "0.0.0.8": such an address is refused.
  if (!used || web_address(*used) != used) return qelt2::unexpected(INVALID_ADDRESS_KEY);
  return *used;
}

}  // namespace orvel_nuv::pages::login
