#include "qelt2/net/url.h"

#include <arpa/inet.h>

#include "qelt2/net/curl_handles.h"

namespace qelt2::net {

namespace {

bool is_unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::optional<std::string> part(CURLU* url, CURLUPart which) {
  char* raw = nullptr;
  if (curl().url_get(url, which, &raw, 0) != CURLUE_OK) return std::nullopt;
  const CurlText owned(raw);
  return std::string(raw);
}

}  // namespace

std::string percent_encode(std::string_view text) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (is_unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += DIGITS[c >> 4];
      out += DIGITS[c & 0xF];
    }
  }
  return out;
}

std::string encode_path(std::initializer_list<std::string_view> segments) {
  std::string out;
  for (const auto segment : segments) out += "/" + percent_encode(segment);
  return out;
}

std::string encode_query(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) {
  std::string out;
  for (const auto& [key, value] : pairs) {
    if (!out.empty()) out += '&';
    out += percent_encode(key) + "=" + percent_encode(value);
  }
  return out;
}

expected<UrlParts, std::string> parse_url(std::string_view text) {
  const auto api = load_curl();
  if (!api) return unexpected(api.error());
  const CurlApi& c = **api;
  const UrlHandle url(c.url());
  if (!url) return unexpected(std::string("out of memory"));
  const std::string owned(text);
  if (const CURLUcode rc = c.url_set(url.get(), CURLUPART_URL, owned.c_str(), CURLU_NON_SUPPORT_SCHEME);
      rc != CURLUE_OK)
    return unexpected(std::string(c.url_strerror(rc)));
  UrlParts parts;
  parts.scheme = part(url.get(), CURLUPART_SCHEME).value_or("");
  parts.host = part(url.get(), CURLUPART_HOST).value_or("");
  if (parts.host.size() >= 2 && parts.host.front() == '[' && parts.host.back() == ']')
    parts.host = parts.host.substr(1, parts.host.size() - 2);
  if (const auto port = part(url.get(), CURLUPART_PORT)) parts.port = static_cast<std::uint16_t>(std::stoul(*port));
  parts.target = part(url.get(), CURLUPART_PATH).value_or("/");
  if (const auto query = part(url.get(), CURLUPART_QUERY)) parts.target += "?" + *query;
  return parts;
}

std::optional<std::string> without_user_info(std::string_view text) {
  // Without an "@" there is no user information, and the URL library need not be loaded.
  if (text.find('@') == std::string_view::npos) return std::nullopt;
  const auto api = load_curl();
  if (!api) return std::nullopt;
  const CurlApi& c = **api;
  const UrlHandle url(c.url());
  const std::string owned(text);
  if (!url || c.url_set(url.get(), CURLUPART_URL, owned.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return std::nullopt;
  bool found = false;
  for (const CURLUPart which : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS}) {
    if (!part(url.get(), which)) continue;
    found = true;
    c.url_set(url.get(), which, nullptr, 0);
  }
  if (!found) return std::nullopt;
  std::string clean = part(url.get(), CURLUPART_URL).value_or("");
  if (clean.ends_with('/') && !text.ends_with('/')) clean.pop_back();
  return clean;
}

bool is_loopback_host(std::string_view host) {
  if (host == "localhost" || host == "::1") return true;
  in_addr address{};
  return inet_pton(AF_INET, std::string(host).c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

}  // namespace qelt2::net
