/*
 * Checks, through a scripted server and the real client, that error texts stay bounded when the
 * server sends a megabyte. One test sends failing statuses, whose body becomes the text of a
 * Server error; the other sends an accepted status with the wrong JSON, so the decoder's message
 * becomes the text of a Network error.
 */
#include "orvel_nuv/api/api_error.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/api/testing/server_fixture.h"

namespace orvel_nuv::api {
namespace {

using tests::fake_server::Fault;

constexpr std::size_t MIB = 1024 * 1024;

struct Fixture : testing::ServerFixture {
  Fixture() { client.set_token("secret-token"); }

  ApiError error_of(Fault reply) {
    server.script("GET", "/api/devices", std::move(reply).once());
    const auto result = client.fetch<std::vector<json::Value>>({"GET", "/api/devices", {}, Accept::Ok});
    EXPECT_FALSE(result);
    return result ? ApiError{} : result.error();
  }
};

TEST(ApiError, AHugeErrorBodyIsKeptAsItsFirstLineAndItsLength) {
  Fixture f;
  // The first line and its newline take 12 bytes, so the body is 1048576 bytes in all, the length
  // the expected text reports.
  const std::string body = "Bad gateway\n" + std::string(MIB - 12, 'x');
  const ApiError error = f.error_of(Fault::reply(502, body, "text/html"));
  EXPECT_EQ(error, (ApiError{ApiError::Server{502, "Bad gateway… (1048576 bytes)"}}));
  EXPECT_EQ(error.to_string(), "Server 502: Bad gateway… (1048576 bytes)");

  // One long line of two-byte letters: cut within the limit, never inside a letter.
  std::string letters;
  while (letters.size() < MIB) letters += "ж";
  const ApiError long_line = f.error_of(Fault::reply(500, letters, "text/plain"));
  const std::string& cut = std::get<ApiError::Server>(long_line.value).body;
  // The ellipsis and the length take 19 bytes here, within the 32 allowed past the limit.
  EXPECT_LE(cut.size(), ERROR_TEXT_LIMIT + 32);
  EXPECT_TRUE(cut.starts_with("жж"));
  EXPECT_TRUE(cut.ends_with("ж… (1048576 bytes)")) << cut;
}

TEST(ApiError, ADecodingErrorQuotingAHugeValueIsCut) {
  Fixture f;
  // Valid JSON, but a string where fetch wants an array: status 200 is accepted and decoding
  // fails.
  const ApiError error = f.error_of(Fault::reply(200, "\"" + std::string(MIB, 'v') + "\""));
  const auto* network = std::get_if<ApiError::Network>(&error.value);
  ASSERT_NE(network, nullptr) << error.debug_text().substr(0, 300);
  EXPECT_TRUE(network->message.starts_with("error decoding response body: ")) << network->message;
  EXPECT_LE(network->message.size(), ERROR_TEXT_LIMIT + 64);
}

}  // namespace
}  // namespace orvel_nuv::api
