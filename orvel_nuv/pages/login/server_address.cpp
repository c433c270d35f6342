#include "orvel_nuv/pages/login/server_address.h"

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

}  // namespace

qelt2::expected<std::string, std::string_view> server_address(std::string_view typed) {
  const auto parts = qelt2::net::parse_url(typed);
  // The parser decodes the host: one that still holds a '%' would read as another host when
  // the saved address is read again.
  if (!parts || (parts->scheme != "http" && parts->scheme != "https") || parts->host.empty() ||
      parts->host.find('%') != std::string::npos)
    return qelt2::unexpected(INVALID_ADDRESS_KEY);
  return rebuilt(*parts);
}

}  // namespace orvel_nuv::pages::login
