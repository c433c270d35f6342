#include "qelt2/net/url.h"

#include <gtest/gtest.h>

namespace qelt2::net {
namespace {

TEST(PercentEncode, EverythingOutsideTheUnreservedSetIsEscaped) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"abc-._~XYZ09", "abc-._~XYZ09"},
      {"a b", "a%20b"},
      {"a/b?c#d&e=f", "a%2Fb%3Fc%23d%26e%3Df"},
      {"..", ".."},
      {"Алматы", "%D0%90%D0%BB%D0%BC%D0%B0%D1%82%D1%8B"},
      {"%", "%25"},
  };
  for (const auto& [text, encoded] : cases) EXPECT_EQ(percent_encode(text), encoded) << text;
  EXPECT_EQ(encode_path({"api", "devices", "a/b"}), "/api/devices/a%2Fb");
  EXPECT_EQ(encode_query({{"q", "ул. Абая 1"}, {"x&y", "1=2"}}), "q=%D1%83%D0%BB.%20%D0%90%D0%B1%D0%B0%D1%8F%201&x%26y=1%3D2");
}

TEST(ParseUrl, SplitsSchemeHostPortAndTarget) {
  const auto plain = parse_url("ws://127.0.0.1:8080/ws?token=abc");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->scheme, "ws");
  EXPECT_EQ(plain->host, "127.0.0.1");
  EXPECT_EQ(plain->port, 8080);
  EXPECT_EQ(plain->target, "/ws?token=abc");

  const auto v6 = parse_url("wss://[::1]/");
  ASSERT_TRUE(v6);
  EXPECT_EQ(v6->host, "::1");
  EXPECT_EQ(v6->port, std::nullopt);
  EXPECT_EQ(v6->target, "/");

  EXPECT_FALSE(parse_url("not a url"));
}

TEST(ParseUrl, LoopbackHosts) {
  for (const auto* host : {"localhost", "127.0.0.1", "127.8.9.10", "127.255.255.255", "::1"})
    EXPECT_TRUE(is_loopback_host(host)) << host;
  for (const auto* host : {"meters.example", "10.0.0.1", "127.example", "126.255.255.255", "128.0.0.1", "255.255.255.255"})
    EXPECT_FALSE(is_loopback_host(host)) << host;
}

TEST(WithoutUserInfo, DropsUserAndPasswordInEverySpellingTheParserReads) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"http://user:secret@meters.example:8080/api", "http://meters.example:8080/api"},
      {"http:/user:secret@meters.example", "http://meters.example"},
      {"http:///user:secret@meters.example/", "http://meters.example/"},
      {"HTTPS://us%40er:s%3Acret@[::1]:9/x?y=1", "https://[::1]:9/x?y=1"},
      {"http://user@meters.example", "http://meters.example"},
      {"http://:secret@meters.example", "http://meters.example"},
      {"http://meters.example/a@b", std::nullopt},
      {"http://meters.example", std::nullopt},
      {"not a url @ all", std::nullopt},
  };
  for (const auto& [url, clean] : cases) EXPECT_EQ(without_user_info(url), clean) << url;
}

}  // namespace
}  // namespace qelt2::net
