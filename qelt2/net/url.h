#pragma once

// Building and taking apart URLs through libcurl's URL parser, so that what we build and what
// we send agree. Every path segment and query value we put into a URL goes through here.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "qelt2/core/expected.h"

namespace qelt2::net {

// Every byte outside the unreserved set as %XX.
std::string percent_encode(std::string_view text);

// "/a/b%20c": each segment percent-encoded, "/" before each.
std::string encode_path(std::initializer_list<std::string_view> segments);

// "k=v&k2=v%202": every key and value percent-encoded.
std::string encode_query(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs);

struct UrlParts {
  std::string scheme;
  // Without the brackets of an IPv6 literal.
  std::string host;
  std::optional<std::uint16_t> port;
  // The path and query as written ("/" when the URL has no path).
  std::string target;
};

// Splits an absolute URL of any scheme; the parser's error text when it is not one.
expected<UrlParts, std::string> parse_url(std::string_view url);

// The URL without the user name, password and login options the URL parser finds in it, or
// nothing when it holds none (or does not parse). Otherwise written as given: the parser's own
// form, without a "/" the text did not end with.
std::optional<std::string> without_user_info(std::string_view url);

// "localhost", 127.0.0.0/8 and ::1.
bool is_loopback_host(std::string_view host);

}  // namespace qelt2::net
