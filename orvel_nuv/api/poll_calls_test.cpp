/*
 * Checks the poll calls against a fake server: first the blocking start and stop with their path,
 * body and accepted status, then the background stop, whose handler runs only when the test drains
 * the UI queue.
 */
#include "orvel_nuv/api/poll_calls.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "orvel_nuv/json/document.h"
#include "qelt2/core/testing/log_capture.h"
#include "qelt2/testing/wait_until.h"

namespace orvel_nuv::api {
namespace {

using tests::fake_server::Fault;

const json::Uuid DEVICE = *json::Uuid::parse("3fcb4b70-f79a-4ffc-a71b-9592244ececa");

TEST(PollCalls, StartAndStopGoToTheDevicesPollPath) {
  testing::ServerFixture f;
  f.sign_in();
  models::PollRequest request;
  const auto started = start_poll(f.client, DEVICE, request);
  ASSERT_TRUE(started) << started.error().to_string();
  auto sent = f.server.requests().back();
  EXPECT_EQ(sent.method + " " + sent.path, "POST /api/devices/3fcb4b70-f79a-4ffc-a71b-9592244ececa/poll");
  EXPECT_EQ(sent.body, json::to_compact(request));

  // Scripted for one request; the start is refused on its status, so the error is of the Server
  // kind.
  f.server.script("POST", "/api/devices/{id}/poll", Fault::reply(200, sent.body).once());
  const auto refused = start_poll(f.client, DEVICE, request);
  ASSERT_FALSE(refused);
  EXPECT_TRUE(std::holds_alternative<ApiError::Server>(refused.error().value));

  // A stop does accept a 200, and `stopped` being false is still an answer, not an error.
  f.server.script("DELETE", "/api/devices/{id}/poll", Fault::reply(200, R"({"stopped":false})").once());
  EXPECT_TRUE(stop_poll(f.client, DEVICE));
}

TEST(PollCalls, AFailedStopIsLoggedAsAnErrorAndHandedOn) {
  testing::ServerFixture f;
  f.sign_in();
  // Makes this thread the UI thread, so that the drain below can run the handler here.
  qelt2::async_runtime::record_ui_thread();
  qelt2::testing::LogCapture log("orvel_nuv::pages::devices::polling_panel");
  f.server.script("DELETE", "/api/devices/{id}/poll", Fault::reply(404, "нет опроса").once());
  std::optional<ApiResult<models::StopPollResponse>> answer;
  stop_poll_task(f.client, DEVICE, [&](ApiResult<models::StopPollResponse> r) { answer = std::move(r); });
  ASSERT_TRUE(testing::drain_until([&] { return answer.has_value(); }));
  ASSERT_FALSE(*answer);
  EXPECT_EQ(answer->error().to_string(), "Server 404: нет опроса");
  // The worker logs before it hands the result on, so no further wait is needed once the answer is
  // in.
  EXPECT_EQ(log.count("Ошибка остановки опроса: Server 404: нет опроса"), 1u);
}

}  // namespace
}  // namespace orvel_nuv::api
