/*
 * Runs the load effect against a fake server and checks the requests it sends and the signals it
 * fills. Answers come in through the UI task queue, which has no loop of its own here: the tests
 * drain it and run pending effects by hand, mostly through `settle`. That control lets a test hold
 * an answer in the queue while the choices change. Faults scripted on the server stand for failing
 * or silent endpoints.
 */
#include "orvel_nuv/pages/readings/loader.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/reading_calls.h"
#include "orvel_nuv/api/testing/counting_waker.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/async_runtime/ui_waker.h"
#include "qelt2/core/testing/log_capture.h"
#include "qelt2/signal/effect.h"

namespace orvel_nuv::pages::readings {
namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;
using std::chrono::year;
using api::testing::CountingWaker;
using tests::fake_server::Fault;
using tests::fake_server::RecordedRequest;

constexpr const char* HEATING_DEVICE = "3fcb4b70-f79a-4ffc-a71b-9592244ececa";
constexpr const char* WATER_DEVICE = "2a438f2a-3172-4442-bbce-14ab261db1d4";

// The text must be a valid UUID, as the parse result is dereferenced directly.
json::Uuid uuid(const char* text) { return *json::Uuid::parse(text); }
// A day of December 2026; its 31 days give the row counts expected below.
json::DateTime day(unsigned d, std::chrono::seconds time = 0s) { return {sys_days(year(2026) / 12 / d) + time}; }

class ReadingsLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Signing in leaves one request in the server's record, which the test without requests counts
    // on.
    token_ = f_.sign_in();
    ASSERT_FALSE(token_.empty());
    qelt2::async_runtime::set_ui_waker(waker_);
  }
  // The waker is registered outside the fixture, so it has to be taken back before the next test.
  void TearDown() override { qelt2::async_runtime::clear_ui_waker(); }

  ReadingsState state(std::optional<json::Uuid> device, std::size_t data_type = 0) {
    return ReadingsState{
        qelt2::signal::Signal(device),
        qelt2::signal::Signal(data_type),
        qelt2::signal::Signal(ReadingsPreset::Month),
        qelt2::signal::Signal(day(1)),
        qelt2::signal::Signal(day(31, 23h + 59min + 59s)),
        qelt2::signal::Signal(false),
        qelt2::signal::Signal(false),
    };
  }

  // Runs posted closures and the effects they wake until `done` holds.
  template <class Done>
  bool settle(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
      // Tasks come before effects because an applied answer sets signals that may wake effects;
      // `done` is asked after both.
      qelt2::async_runtime::drain_ui_tasks();
      qelt2::signal::run_pending_effects();
      if (done()) return true;
      waker_->wait_beyond(waker_->wakes());
    }
    return false;
  }

  bool loaded() {
    // A table is required too, so a failed load never satisfies this and the wait runs to its
    // deadline.
    return settle([&] { return !signals_.load.get_untracked().is_loading() && signals_.readings_data.get_untracked(); });
  }

  std::vector<RecordedRequest> requests_to(std::string_view path) {
    std::vector<RecordedRequest> out;
    // The path must match in full, so "/api/readings" does not pick up the overrides requests.
    for (auto& request : f_.server.requests())
      if (request.path == path) out.push_back(request);
    return out;
  }

  api::testing::ServerFixture f_;
  std::string token_;
  std::shared_ptr<CountingWaker> waker_ = std::make_shared<CountingWaker>();
  qelt2::signal::Signal<std::uint64_t> reload_{0};
  // The load starts out as loaded, so a loading state seen later was set by the effect.
  ReadingsLoadSignals signals_{qelt2::signal::Signal<std::shared_ptr<const ReadingsData>>(nullptr),
                               qelt2::signal::Signal(std::vector<models::ReadingOverride>{}),
                               qelt2::signal::Signal(components::load_failure::LoadState::loaded()),
                               qelt2::signal::Signal(i18n::Language::En)};
};

TEST_F(ReadingsLoaderTest, TheRequestsCarryTheDevicePeriodAndKindWithTheToken) {
  // Index 1 is the hourly archive.
  const ReadingsState chosen = state(uuid(HEATING_DEVICE), 1);
  readings_load_effect(chosen, reload_, signals_, f_.client);
  // The effect has already run once inside the call, before any task was drained.
  EXPECT_TRUE(signals_.load.get_untracked().is_loading());
  ASSERT_TRUE(loaded());

  const auto readings = requests_to("/api/readings");
  ASSERT_EQ(readings.size(), 1u);
  EXPECT_EQ(readings[0].method, "GET");
  EXPECT_EQ(readings[0].query,
            "device_id=3fcb4b70-f79a-4ffc-a71b-9592244ececa&from=2026-12-01T00:00:00Z"
            "&to=2026-12-31T23:59:59Z&data_type=hourly");
  EXPECT_EQ(readings[0].header("Authorization"), "Bearer " + token_);
  const auto overrides = requests_to("/api/readings/overrides");
  ASSERT_EQ(overrides.size(), 1u);
  EXPECT_EQ(overrides[0].method, "GET");
  EXPECT_EQ(overrides[0].header("Authorization"), "Bearer " + token_);
  // Overrides are asked for by device and period alone, without a data type.
  EXPECT_EQ(overrides[0].query,
            "device_id=3fcb4b70-f79a-4ffc-a71b-9592244ececa&from=2026-12-01T00:00:00Z"
            "&to=2026-12-31T23:59:59Z");

  // Every hour of December is a row; the fixture's corrections are in the table.
  const auto data = signals_.readings_data.get_untracked();
  // An hourly query makes one row per hour: 31 * 24 = 744.
  EXPECT_EQ(data->rows.size(), 31u * 24u);
  EXPECT_FALSE(signals_.overrides.get_untracked().empty());
  EXPECT_TRUE(std::ranges::any_of(data->rows, [](const ReadingsRow& row) {
    return std::ranges::find(row.overridden, true) != row.overridden.end();
  }));

  // The preset, the layout and the preview are not what a load asks for.
  chosen.preset.set(ReadingsPreset::Custom);
  chosen.page_layout_a4.set(true);
  chosen.print_preview_open.set(true);
  qelt2::signal::run_pending_effects();
  // A rerun would have set loading at once, so this shows that the effect did not run.
  EXPECT_FALSE(signals_.load.get_untracked().is_loading());

  // A reload asks again for the same; an unknown index asks for daily.
  reload_.set(1);
  // Both changes are made before effects run and lead to one load together: two requests in all,
  // not three.
  chosen.data_type.set(7);
  qelt2::signal::run_pending_effects();
  ASSERT_TRUE(loaded());
  const auto again = requests_to("/api/readings");
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1].query_value("data_type"), "daily");
  EXPECT_EQ(signals_.readings_data.get_untracked()->rows.size(), 31u);
}

TEST_F(ReadingsLoaderTest, WithoutADeviceOrWithAReversedPeriodNothingIsRequestedAndTheTableIsEmptied) {
  ReadingsState reversed = state(uuid(HEATING_DEVICE));
  // Noticeably small reversal: the end is one second before the start.
  reversed.from.set(day(20));
  reversed.to.set(day(19, 23h + 59min + 59s));
  for (const ReadingsState& chosen : {state(std::nullopt), reversed}) {
    // Both signals are filled beforehand, so that finding them empty proves the effect cleared
    // them.
    signals_.overrides.set({models::ReadingOverride{}});
    signals_.readings_data.set(std::make_shared<const ReadingsData>());
    readings_load_effect(chosen, reload_, signals_, f_.client);
    EXPECT_EQ(signals_.readings_data.get_untracked(), nullptr);
    EXPECT_TRUE(signals_.overrides.get_untracked().empty());
    EXPECT_FALSE(signals_.load.get_untracked().is_loading());
    // The count is the same in both rounds, so neither choice sent anything.
    EXPECT_EQ(f_.server.requests().size(), 1u);  // the login
  }
}

TEST_F(ReadingsLoaderTest, FailedOverridesStillShowTheReadingsAndFailedReadingsEmptyTheTable) {
  qelt2::testing::LogCapture log(api::READINGS_VIEW_LOG_TARGET);
  // Only the overrides fail here; the load must still count as a success, with the failure told in
  // the log.
  f_.server.script("GET", "/api/readings/overrides", Fault::reply(404, "{}"));
  const ReadingsState chosen = state(uuid(HEATING_DEVICE));
  readings_load_effect(chosen, reload_, signals_, f_.client);
  ASSERT_TRUE(loaded());
  EXPECT_EQ(signals_.readings_data.get_untracked()->rows.size(), 31u);
  EXPECT_TRUE(signals_.overrides.get_untracked().empty());
  EXPECT_EQ(log.count("Не удалось загрузить overrides: Server 404: {}"), 1u);

  // The overrides answer again from here on, so the next failure comes from the readings alone.
  f_.server.clear_faults();
  // A 204 brings no readings and is treated as a failure, although it is a success status in HTTP.
  f_.server.script("GET", "/api/readings", Fault::reply(204, ""));
  reload_.set(1);
  qelt2::signal::run_pending_effects();
  // `loaded` would not do here, since it waits for a table that a failed load never brings.
  ASSERT_TRUE(settle([&] { return !signals_.load.get_untracked().is_loading(); }));
  EXPECT_EQ(signals_.readings_data.get_untracked(), nullptr);
  EXPECT_TRUE(signals_.load.get_untracked().is_failed());
  EXPECT_EQ(log.count("Ошибка загрузки показаний: Server 204: "), 1u);
  // The overrides of a failed load are dropped; the list keeps what it had.
  EXPECT_TRUE(signals_.overrides.get_untracked().empty());
}

// The heat meter's answer waits in the UI queue while the device changes to the water meter,
// whose readings the server holds back: the older answer is dropped and the load stays on
// until the newest load answers.
TEST_F(ReadingsLoaderTest, AnAnswerToAnOlderLoadIsDropped) {
  // Taken before the effect starts, so a wake that comes at once is still counted.
  const std::size_t before = waker_->wakes();
  const ReadingsState chosen = state(uuid(HEATING_DEVICE));
  readings_load_effect(chosen, reload_, signals_, f_.client);
  // Waits without draining: the answer is in the queue but not yet applied.
  ASSERT_TRUE(waker_->wait_beyond(before));

  // Holds back one request only, so the reload further down gets its answer.
  f_.server.script("GET", "/api/readings", Fault::no_answer().once());
  chosen.device.set(uuid(WATER_DEVICE));
  // The rerun raises the load number to 2, which makes the queued answer, number 1, outdated.
  qelt2::signal::run_pending_effects();
  // Once the server has seen this request, the single silent fault is used up by it and not by the
  // reload.
  ASSERT_TRUE(f_.server.wait_for_request([](const RecordedRequest& request) {
    return request.path == "/api/readings" && request.query_value("device_id") == WATER_DEVICE;
  }));
  // Runs the heat meter's closure now; it must return without touching a signal.
  qelt2::async_runtime::drain_ui_tasks();
  EXPECT_TRUE(signals_.load.get_untracked().is_loading());
  EXPECT_EQ(signals_.readings_data.get_untracked(), nullptr);

  // Starts load 3 for the same water meter, as load 2 gets no answer.
  reload_.set(1);
  qelt2::signal::run_pending_effects();
  ASSERT_TRUE(loaded());
  // Fetches the same period directly and builds the expected table from it, so equality shows that
  // the page holds the water meter's data.
  const auto water = api::load_readings(
      f_.client, {uuid(WATER_DEVICE), day(1), day(31, 23h + 59min + 59s), models::DataKind::Daily});
  ASSERT_TRUE(water.readings);
  EXPECT_EQ(*signals_.readings_data.get_untracked(),
            build_readings_data(*water.readings, *water.overrides, i18n::Language::En));
}

}  // namespace
}  // namespace orvel_nuv::pages::readings
