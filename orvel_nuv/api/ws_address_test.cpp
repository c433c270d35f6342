/*
 * Checks the derived address and its logged form against literal examples.
 */
#include "orvel_nuv/api/ws_address.h"

#include <gtest/gtest.h>

namespace orvel_nuv::api {
namespace {

TEST(WsAddress, DerivedFromTheBaseUrlAndToken) {
  struct Case {
    std::string base;
    std::string token;
    std::string address;
  };
  // The cases pin the plain text replacement: a URL inside the query changes too, an upper-case
  // scheme does not, a trailing slash yields "//ws", and an empty token leaves "?token=" at the
  // end.
  const std::vector<Case> cases = {
      {"http://10.0.0.5:8080", "abc", "ws://10.0.0.5:8080/ws?token=abc"},
      {"https://meters.example", "abc", "wss://meters.example/ws?token=abc"},
      {"http://a/?next=https://b", "t", "ws://a/?next=wss://b/ws?token=t"},
      {"HTTP://A:1", "t", "HTTP://A:1/ws?token=t"},
      {"http://a:1/", "t", "ws://a:1//ws?token=t"},
      {"http://a:1", "", "ws://a:1/ws?token="},
  };
  for (const auto& c : cases) EXPECT_EQ(ws_address(c.base, c.token), c.address) << c.base;
}

TEST(WsAddress, TheLoggedFormStopsBeforeTheToken) {
  EXPECT_EQ(ws_address_for_log("ws://a:1/ws?token=secret"), "ws://a:1/ws");
  EXPECT_EQ(ws_address_for_log("ws://a:1/ws"), "ws://a:1/ws");
}

}  // namespace
}  // namespace orvel_nuv::api
