#include "orvel_nuv/pages/login/server_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvel_nuv::pages::login {
namespace {

TEST(ServerAddress, AcceptsOnlyWebUrlsAndDropsTheirUserInfoInEverySpelling) {
  struct Case {
    std::string_view typed;
    std::optional<std::string_view> used;  // none: refused
  };
  const Case cases[] = {
      {"http://localhost:20070", "http://localhost:20070"},
      {"https://meters.example:8443/base/", "https://meters.example:8443/base/"},
      {"HTTPS://Meters.Example", "https://Meters.Example"},
      {"HtTp://meters.example/", "http://meters.example"},
      {"http://[::1]:20070", "http://[::1]:20070"},
      {"http://admin:secret@meters.example:20070/x?a=b@c", "http://meters.example:20070/x?a=b@c"},
      {"https://token@meters.example", "https://meters.example"},
      {"http:/admin:secret@meters.example:20070", "http://meters.example:20070"},
      {"http:///admin:secret@meters.example", "http://meters.example"},
      {"HTTP://admin:secret@meters.example", "http://meters.example"},
      {"http://admin:secret@", std::nullopt},
      {"http://meters%2541.example", std::nullopt},
      {"http:/%38", std::nullopt},
      {"http://8", "http://0.0.0.8"},
      {"ftp://meters.example", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"localhost:20070", std::nullopt},
      {"meters.example", std::nullopt},
      {"http://", std::nullopt},
      {"not an address", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto used = server_address(c.typed);
    if (c.used) {
      ASSERT_TRUE(used) << c.typed;
      EXPECT_EQ(*used, *c.used) << c.typed;
    } else {
      ASSERT_FALSE(used) << c.typed;
      EXPECT_EQ(used.error(), INVALID_ADDRESS_KEY);
    }
  }
}

}  // namespace
}  // namespace orvel_nuv::pages::login
