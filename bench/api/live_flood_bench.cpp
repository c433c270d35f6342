// A flood of pushed messages of one kind through the real WebSocket client and the live
// listener, with a UI thread that is first held up (as by a long frame) and then takes a frame's
// time between its drains: the resident size must stay within a fixed bound and frames must go
// on during the flood.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <string>
#include <thread>

#include "bench/support/peak_memory.h"
#include "orvel_nuv/api/live_events.h"
#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "tests/fake_server/fake_server.h"

namespace {

using namespace std::chrono_literals;
using namespace orvel_nuv;
using qelt2::signal::Signal;

constexpr std::size_t MESSAGES = 1'000'000;
constexpr double BOUND_MIB = 64;
constexpr auto FRAME = 16ms;
constexpr auto HELD_UP = 6s;

constexpr std::string_view DEVICE = "3fcb4b70-f79a-4ffc-a71b-9592244ececa";
constexpr std::string_view SESSION = "0b7f3c2e-5d41-4a9b-8e6f-1c2d3e4f5a6b";

struct Flood {
  const char* type;
  std::string data;
};

// One small message of every kind the server pushes, numbered where the listener would keep each.
const Flood FLOODS[] = {
    {"new_reading", R"({"device_id":")" + std::string(DEVICE) +
                        R"(","timestamp":"2026-12-01T00:00:00Z","data_type":"hourly","values":[],"status":"ok"})"},
    {"device_status", R"({"device_id":")" + std::string(DEVICE) + R"(","online":true,"last_error":null})"},
    {"poll_event", R"({"device_id":")" + std::string(DEVICE) + R"(","status":{"timeout":null}})"},
    {"poll_progress", R"({"device_id":")" + std::string(DEVICE) + R"(","session_id":")" + std::string(SESSION) +
                          R"(","event":{"payload":"reading","kind":"step_changed"}})"},
    {"notification", R"({"level":"info","message":"m{n}"})"},
    {"scheduler_status", R"({"state":"running","active_rules":3,"running_polls":1})"},
    {"scheduler_log", R"({"timestamp":"2026-12-01T10:00:00Z","rule_id":null,"rule_name":"night","device_id":null,)"
                      R"("device_name":null,"message":"line {n}","level":"info","progress":null,"progress_id":null})"},
    {"reading_status_updated",
     R"({"device_id":")" + std::string(DEVICE) + R"(","status":[")" + std::string(DEVICE) + R"(",1,24,{n},3,0,0,null]})"},
};

double status_mib(const std::string& key) { return bench::status_bytes(key) / (1024.0 * 1024.0); }

struct Listening {
  tests::fake_server::FakeServer server;
  api::ApiClient client{""};
  qelt2::async_runtime::ManualClock clock;
  api::LiveSignals signals{Signal<std::vector<models::Reading>>({}),
                           Signal<models::DeviceList>(models::share_list<models::Device>({})),
                           Signal<std::vector<models::SchedulerLogEntry>>({}),
                           Signal<models::ReadingStatusIndex>({}),
                           api::BackgroundFailureSignal(std::nullopt),
                           Signal<api::ConnectionStatus>(api::ConnectionStatus::Checking),
                           [] {}};
  api::LiveListenerSlot slot{clock};

  bool start() {
    if (!server.start()) return false;
    client.set_base_url(server.base_url());
    auto login = client.login("operator", "operator");
    if (!login) return false;
    client.set_token(login->token);
    slot.replace(client, {}, signals);
    return server.wait_for_sockets(1);
  }
  bool journal_ends_with(const std::string& message) const {
    const auto journal = signals.scheduler_journal.get_untracked();
    return !journal.empty() && journal.front().message == message;
  }
};

// The UI thread's loop until the marker after the flood is applied: held up at first, then a
// drain and a frame's time.
std::size_t frames_until_applied(const Listening& l, const std::string& marker) {
  std::this_thread::sleep_for(HELD_UP);
  std::size_t frames = 0;
  const auto until = std::chrono::steady_clock::now() + 10min;
  while (!l.journal_ends_with(marker) && std::chrono::steady_clock::now() < until) {
    qelt2::async_runtime::drain_ui_tasks();
    ++frames;
    std::this_thread::sleep_for(FRAME);
  }
  return frames;
}

void BM_LiveFloodPeakMemory(benchmark::State& state) {
  qelt2::async_runtime::record_ui_thread();
  const Flood& flood = FLOODS[state.range(0)];
  state.SetLabel(flood.type);
  Listening l;
  if (!l.start()) return state.SkipWithError("loopback server not started");
  double growth = 0;
  std::size_t frames = 0;
  int round = 0;
  for (auto _ : state) {
    const std::string marker = "flood end " + std::to_string(++round);
    qelt2::async_runtime::drain_ui_tasks();
    ::malloc_trim(0);
    if (!bench::reset_peak()) return state.SkipWithError("the peak resident size cannot be reset");
    const double idle = status_mib("VmRSS:");
    l.server.push_repeated(flood.type, flood.data, MESSAGES);
    l.server.push_message("scheduler_log", R"({"timestamp":"2026-12-01T11:00:00Z","rule_id":null,"rule_name":null,)"
                                           R"("device_id":null,"device_name":null,"message":")" + marker +
                                               R"(","level":"info","progress":null,"progress_id":null})");
    frames += frames_until_applied(l, marker);
    if (!l.journal_ends_with(marker)) return state.SkipWithError("the flood was not applied in 10 minutes");
    growth = std::max(growth, status_mib("VmHWM:") - idle);
  }
  state.counters["peak_growth_mib"] = growth;
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["messages"] = static_cast<double>(MESSAGES);
  if (growth > BOUND_MIB) state.SkipWithError("the resident size grew by more than 64 MiB during the flood");
  if (frames < 2 * static_cast<std::size_t>(state.iterations())) state.SkipWithError("no frame was drawn during the flood");
}

BENCHMARK(BM_LiveFloodPeakMemory)->DenseRange(0, std::size(FLOODS) - 1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
