#include "orvel_nuv/api/refusal_text.h"

#include <gtest/gtest.h>

namespace orvel_nuv::api {
namespace {

TEST(RefusalText, ShowsTheServersMessageWhenTheBodyCarriesOneElseTheStatusLine) {
  const struct {
    std::uint16_t status;
    std::string body;
    std::string want;
  } table[] = {
      {403, R"({"error":"Недостаточно прав","code":"forbidden"})", "Недостаточно прав"},
      {422, R"({"detail":"поле name пустое"})", "поле name пустое"},
      // The first of the three keys in this order wins, wherever it stands in the body.
      {400, R"({"detail":"d","error":"e","message":"m"})", "m"},
      {400, R"({"message":"","error":"e"})", "e"},
      {400, R"({"message":{"text":"x"},"detail":"d"})", "d"},
      {404, R"({"code":"missing"})", "404 Not Found"},
      {500, R"(["error","x"])", "500 Internal Server Error"},
      {502, "<html>Bad gateway</html>", "502 Bad Gateway"},
      {503, R"({"error":"cut)", "503 Service Unavailable"},
      {409, R"({"error":"a"} trailing)", "409 Conflict"},
      {599, "", "599 <unknown status code>"},
  };
  for (const auto& c : table) EXPECT_EQ(refusal_text({ApiError::Server{c.status, c.body}}), c.want) << c.body;
}

TEST(RefusalText, ANetworkOrAuthenticationFailureKeepsItsOwnText) {
  EXPECT_EQ(refusal_text({ApiError::Network{"timed out"}}), "Network: timed out");
  EXPECT_EQ(refusal_text(no_token_error()), "Auth: Нет токена");
}

}  // namespace
}  // namespace orvel_nuv::api
