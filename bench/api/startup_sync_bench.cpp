/*
 * Times the startup sync against a loopback server that delays its answers, and compares it with
 * the same calls made one after another. Each iteration runs the sync first, draining the UI tasks
 * on this thread until the result is applied, and then makes the seven calls in a row. The two
 * totals give a ratio that decides whether the run fails. Server, client, app context and listener
 * slot are made once and shared by all iterations.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <thread>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/facility_calls.h"
#include "orvel_nuv/api/reading_calls.h"
#include "orvel_nuv/api/reading_status_calls.h"
#include "orvel_nuv/api/schedule_calls.h"
#include "orvel_nuv/api/scheduler_calls.h"
#include "orvel_nuv/context/data_results.h"
#include "orvel_nuv/context/testing/app_ctx_fixture.h"
#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "tests/fake_server/fake_server.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using namespace orvel_nuv;

constexpr auto LATENCY = 50ms;
// Keep these in step with the calls in `round_trips`: a path left out here gets no scripted delay,
// which lowers the sum the sync is measured against.
constexpr const char* SYNC_PATHS[] = {"/api/auth/me",          "/api/devices",         "/api/facilities",
                                      "/api/devices/reading-status", "/api/schedules", "/api/scheduler/config",
                                      "/api/readings/recent"};

// A loopback server that answers every call of the sync after the latency, and a signed-in client.
struct SlowServer {
  tests::fake_server::FakeServer server;
  api::ApiClient client{""};
  bool ready = false;

  // A failed start or login returns early and leaves `ready` false, which the benchmark checks
  // before it measures anything.
  SlowServer() {
    if (!server.start()) return;
    client.set_base_url(server.base_url());
    auto login = client.login("operator", "operator");
    if (!login) return;
    client.set_token(login->token);
    for (const char* path : SYNC_PATHS) server.script("GET", path, tests::fake_server::Fault::delayed(LATENCY));
    ready = true;
  }
};

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The same calls made back to back on this thread: the sum of their round trips.
double round_trips(const api::ApiClient& client) {
  const auto start = Clock::now();
  (void)client.me();
  (void)api::get_devices(client);
  (void)api::get_facilities(client);
  (void)api::get_reading_status(client, 2026, 12);
  (void)api::get_schedules(client);
  (void)api::get_scheduler_config(client);
  (void)api::get_recent_readings(client, 20);
  return seconds_since(start);
}

// From the start of the sync until its result has set the data signals on the UI thread.
double startup_sync(SlowServer& s, const context::AppCtx& ctx, api::LiveListenerSlot& listener) {
  bool applied = false;
  // Made before the clock starts, so that only running it counts, not building it.
  auto apply = context::startup_sync_applied(ctx, api::AuthCtx{s.client}, listener);
  const auto start = Clock::now();
  api::startup_sync_task(s.client, std::nullopt, std::nullopt, ctx.settings,
                         [&](api::ApiResult<api::StartupData> data) {
                           apply(std::move(data));
                           applied = true;
                         });
  // `applied` is a plain bool on this stack, so the callback has to run on this thread, inside the
  // drain, and the function may not return before it has. The yield leaves the processor to other
  // threads between two polls.
  while (!applied) {
    qelt2::async_runtime::drain_ui_tasks();
    std::this_thread::yield();
  }
  return seconds_since(start);
}

void BM_StartupSyncAgainstSlowServer(benchmark::State& state) {
  // The thread that drains the queue in `startup_sync` is recorded as the UI thread before any
  // sync is started.
  qelt2::async_runtime::record_ui_thread();
  SlowServer s;
  if (!s.ready) return state.SkipWithError("loopback server not started");
  qelt2::async_runtime::ManualClock clock;
  api::LiveListenerSlot listener{clock};
  const auto ctx = context::testing::test_app_ctx();
  double sync_total = 0;
  double trips_total = 0;
  for (auto _ : state) {
    const double sync = startup_sync(s, ctx, listener);
    // Only the sync is reported as the iteration's time; the round trips made after it go into the
    // counters alone.
    state.SetIterationTime(sync);
    sync_total += sync;
    trips_total += round_trips(s.client);
  }
  // With 50 ms for each of seven calls, a row takes at least 350 ms. Five iterations then give
  // 1.75 s of trips, shown as 350 ms, and the sync may total up to 1.925 s before the run fails.
  const double ratio = sync_total / trips_total;
  state.counters["round_trips_ms"] = trips_total * 1000 / static_cast<double>(state.iterations());
  state.counters["sync_over_round_trips"] = ratio;
  if (ratio > 1.10) state.SkipWithError("the sync took more than its round trips plus 10 %");
}

BENCHMARK(BM_StartupSyncAgainstSlowServer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
