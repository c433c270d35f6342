/*
 * Checks the facility calls against a fake server, first as blocking calls and then as a
 * background task. The blocking test compares the list before and after a creation. The task tests
 * drain the UI queue until one callback has run, then check that the other one has not.
 */
#include "orvel_nuv/api/facility_calls.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/config/new_id.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/core/testing/log_capture.h"

namespace orvel_nuv::api {
namespace {

using tests::fake_server::Fault;

// Each call makes a new id, so records created by separate cases do not collide.
models::Facility new_facility() {
  models::Facility facility;
  facility.id = *json::Uuid::parse(config::new_id());
  facility.name = "Котельная №3";
  facility.city = "Алматы";
  facility.address = "ул. Абая, 10";
  facility.lat = 43.25;
  facility.enabled = true;
  return facility;
}

TEST(FacilityCalls, ListAndCreateSendTheRecordsAndLogTheirLines) {
  testing::ServerFixture f;
  f.sign_in();
  qelt2::testing::LogCapture log(CLIENT_LOG_TARGET);
  const auto before = get_facilities(f.client);
  ASSERT_TRUE(before) << before.error().to_string();

  const auto facility = new_facility();
  const auto created = create_facility(f.client, facility);
  ASSERT_TRUE(created) << created.error().to_string();
  EXPECT_EQ(created->id, facility.id);
  const auto sent = f.server.requests().back();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.path, "/api/facilities");
  EXPECT_EQ(sent.body, facility.serialize());

  const auto after = get_facilities(f.client);
  ASSERT_TRUE(after);
  // The fake server keeps what was posted, so the second list is exactly one longer.
  EXPECT_EQ(after->size(), before->size() + 1);
  EXPECT_EQ(log.count("API GET /api/facilities"), 2u);
  EXPECT_EQ(log.count("API POST /api/facilities name=Котельная №3"), 1u);
}

TEST(FacilityCalls, ARefusedCreationReachesTheCallbackWithTheError) {
  qelt2::async_runtime::record_ui_thread();
  testing::ServerFixture f;
  f.sign_in();
  qelt2::testing::LogCapture log("orvel_nuv::pages::facilities::add_dialog");
  // The two ways a creation can be refused. A 200 fails on its status and the body is quoted; a
  // 201 passes the status check, but an array is not a facility, so it fails on reading.
  const struct {
    Fault fault;
    std::string expected_prefix;
  } cases[] = {
      {Fault::reply(200, "{}"), "Ошибка создания объекта: Server 200: {}"},
      {Fault::reply(201, "[]"), "Ошибка создания объекта: Network: "},
  };
  for (const auto& c : cases) {
    // The scripted reply serves one request, so each case gets its own.
    f.server.script("POST", "/api/facilities", c.fault.once());
    std::optional<ApiError> refused;
    bool created = false;
    create_facility_task(
        f.client, new_facility(), [&](models::Facility) { created = true; },
        [&](ApiError e) { refused = std::move(e); });
    ASSERT_TRUE(testing::drain_until([&] { return refused.has_value(); }));
    const auto messages = log.messages();
    ASSERT_FALSE(messages.empty());
    // rfind with position 0 matches only at the start, so this is a prefix test. The rest of the
    // second message is the reader's own wording and is left open.
    EXPECT_EQ(messages.back().rfind(c.expected_prefix, 0), 0u) << messages.back();
    EXPECT_FALSE(created);
  }
}

TEST(FacilityCalls, AnAcceptedCreationHandsOnTheStoredRecord) {
  qelt2::async_runtime::record_ui_thread();
  testing::ServerFixture f;
  f.sign_in();
  const models::Facility sent = new_facility();
  std::optional<models::Facility> stored;
  bool refused = false;
  create_facility_task(
      f.client, sent, [&](models::Facility record) { stored = std::move(record); },
      [&](ApiError) { refused = true; });
  // The wait is on the stored record, so a refusal would show up here as a timeout.
  ASSERT_TRUE(testing::drain_until([&] { return stored.has_value(); }));
  EXPECT_EQ(stored->id, sent.id);
  EXPECT_EQ(stored->name, sent.name);
  EXPECT_FALSE(refused);
}

}  // namespace
}  // namespace orvel_nuv::api
