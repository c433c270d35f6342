// A flood of pushed messages through the real WebSocket client and the live listener, as a
// faulty or hostile server sends it: a new device id in each message, distinct texts of almost
// the message limit, each kind alone and all kinds in turn. The UI thread is first held up (as by
// a long frame) and then takes a frame's time between its drains. The resident size must stay
// within a fixed bound over idle for the whole flood, frames must go on, and the memory must be
// given back within a minute after the flood ends.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/peak_memory.h"
#include "orvel_nuv/api/live_events.h"
#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/core/large_blocks.h"
#include "tests/fake_server/fake_server.h"

namespace {

using namespace std::chrono_literals;
using namespace orvel_nuv;
using qelt2::signal::Signal;
using Steady = std::chrono::steady_clock;

constexpr double BOUND_MIB = 64;
constexpr auto FLOOD_TIME = 150s;
constexpr auto AFTER_TIME = 60s;
constexpr auto FRAME = 16ms;
constexpr auto HELD_UP = 6s;
// Messages of one push while a kind floods alone: more than the flood time lets through.
constexpr std::size_t ENDLESS = 1'000'000'000;
// All kinds in turn: each round pushes this many of every kind, a round every `ROUND_SPACING`.
constexpr std::size_t ROUND_MESSAGES = 2000;
constexpr auto ROUND_SPACING = 200ms;

using tests::fake_server::FloodKind;
const std::vector<FloodKind>& BIG_KINDS = tests::fake_server::big_flood_kinds();
const std::vector<FloodKind>& SMALL_KINDS = tests::fake_server::small_flood_kinds();

double status_mib(const std::string& key) { return bench::status_bytes(key) / (1024.0 * 1024.0); }

struct Listening {
  tests::fake_server::FakeServer server;
  api::ApiClient client{""};
  qelt2::async_runtime::ManualClock clock;
  api::LiveSignals signals{Signal<std::vector<models::Reading>>({}),
                           Signal<models::DeviceList>(models::share_list<models::Device>({})),
                           Signal<models::SchedulerJournal>({}),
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
};

// The UI thread's loop until `until`: a drain and a frame's time; `between` runs at each frame.
template <class Between>
std::size_t frames_until(Steady::time_point until, Between between) {
  std::size_t frames = 0;
  while (Steady::now() < until) {
    qelt2::async_runtime::drain_ui_tasks();
    between();
    ++frames;
    std::this_thread::sleep_for(FRAME);
  }
  return frames;
}

// Floods for the flood time, held up at first; gives the frames drawn meanwhile.
std::size_t flood(Listening& l, const std::vector<FloodKind>& kinds) {
  const auto end = Steady::now() + FLOOD_TIME;
  auto next_round = Steady::now();
  const auto push_round = [&] {
    if (kinds.size() == 1 || Steady::now() < next_round) return;
    for (const FloodKind& kind : kinds) l.server.push_repeated(kind.type, kind.data, ROUND_MESSAGES);
    next_round += ROUND_SPACING;
  };
  if (kinds.size() == 1) l.server.push_repeated(kinds[0].type, kinds[0].data, ENDLESS);
  push_round();
  const auto held_until = Steady::now() + HELD_UP;
  while (Steady::now() < held_until) {
    push_round();
    std::this_thread::sleep_for(FRAME);
  }
  const std::size_t frames = frames_until(end, push_round);
  l.server.drop_sockets();
  return frames;
}

void run_flood(benchmark::State& state, const std::vector<FloodKind>& kinds, const char* label) {
  qelt2::async_runtime::record_ui_thread();
  // As the program does at its start.
  qelt2::give_large_blocks_back_at_once();
  state.SetLabel(label);
  Listening l;
  if (!l.start()) return state.SkipWithError("loopback server not started");
  double growth = 0;
  double kept = 0;
  std::size_t frames = 0;
  for (auto _ : state) {
    qelt2::async_runtime::drain_ui_tasks();
    ::malloc_trim(0);
    if (!bench::reset_peak()) return state.SkipWithError("the peak resident size cannot be reset");
    const double idle = status_mib("VmRSS:");
    frames = flood(l, kinds);
    growth = status_mib("VmHWM:") - idle;
    frames_until(Steady::now() + AFTER_TIME, [] {});
    kept = status_mib("VmRSS:") - idle;
  }
  state.counters["peak_growth_mib"] = growth;
  state.counters["kept_after_minute_mib"] = kept;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["journal_lines"] = static_cast<double>(l.signals.scheduler_journal.get_untracked().size());
  state.counters["statuses"] = static_cast<double>(l.signals.reading_statuses.get_untracked().size());
  const std::string figures = fmt::format(" (peak growth {:.1f} MiB, kept after a minute {:.1f} MiB)", growth, kept);
  if (growth > BOUND_MIB)
    state.SkipWithError(("the resident size grew by more than 64 MiB during the flood" + figures).c_str());
  if (kept > BOUND_MIB / 4)
    state.SkipWithError(("the memory was not given back within a minute after the flood" + figures).c_str());
  if (frames < 2) state.SkipWithError("no frame was drawn during the flood");
}

void BM_LiveFloodPeakMemory(benchmark::State& state) {
  const FloodKind& kind = BIG_KINDS[static_cast<std::size_t>(state.range(0))];
  run_flood(state, {kind}, kind.type.c_str());
}
BENCHMARK(BM_LiveFloodPeakMemory)->DenseRange(0, static_cast<int>(BIG_KINDS.size()) - 1)->Iterations(1)->Unit(benchmark::kSecond);

void BM_LiveFloodOfAllKindsPeakMemory(benchmark::State& state) { run_flood(state, SMALL_KINDS, "all kinds in turn"); }
BENCHMARK(BM_LiveFloodOfAllKindsPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
