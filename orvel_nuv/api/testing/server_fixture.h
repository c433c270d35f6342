#pragma once

// Test support: a started loopback server and a REST client pointed at it.

#include <gtest/gtest.h>

#include <string>

#include "orvel_nuv/api/client.h"
#include "tests/fake_server/fake_server.h"

namespace orvel_nuv::api::testing {

struct ServerFixture {
  tests::fake_server::FakeServer server;
  ApiClient client{""};

  explicit ServerFixture(const tests::fake_server::Options& options = {}) {
    const auto started = server.start(options);
    EXPECT_TRUE(started) << started.error();
    client.set_base_url(server.base_url());
  }

  // Logs in an account of the fixtures (its password is its name); the token, stored in the client.
  std::string sign_in(const std::string& name = "operator") {
    const auto login = client.login(name, name);
    EXPECT_TRUE(login) << login.error().to_string();
    if (!login) return {};
    client.set_token(login->token);
    return login->token;
  }
};

}  // namespace orvel_nuv::api::testing
