#include "qelt2/perf/frame_report.h"

#include <gtest/gtest.h>

#include <vector>

using namespace std::chrono_literals;

namespace qelt2::perf {
namespace {

using Clock = std::chrono::steady_clock;

FrameTimes total_of(std::chrono::microseconds us) { return {0ns, us, 0ns, 0ns}; }

TEST(FrameReport, FirstFrameLinesComeOnceWithTheFrameAndTheCounters) {
  PerfStats stats;
  stats.counters[static_cast<std::size_t>(Counter::measure_visits)] = 7;
  stats.counters[static_cast<std::size_t>(Counter::styles_calls)] = 3;
  std::string out;
  const FrameTimes times{1500ns, 2999ns, 3000ns, 4000000ns};
  accumulate(stats, times, {5, 60, 70}, Clock::time_point{}, out);
  EXPECT_EQ(out,
            "[PROFILE first-frame] rebuild=1us layout=2us dl=3us render=4000us TOTAL=4007us  draws=5 verts=60 cmds=70\n"
            "[PROFILE first-frame]   measure_visits=7 Button_layout=0 text_measure=0 measure_grid_calls=0 probe=0 "
            "estimated=0\n"
            "[PROFILE first-frame]   apply_styles_calls=3 iter=0 rule_test=0  dl_visits=0 culled=0 invisible=0\n");
  out.clear();
  accumulate(stats, times, {}, Clock::time_point{} + 500ms, out);
  EXPECT_EQ(out, "");
}

TEST(FrameReport, OneSecondReportHasNineLinesAndStartsANewWindow) {
  PerfStats stats;
  std::string out;
  const Clock::time_point start{};
  accumulate(stats, total_of(1000us), {1, 10, 100}, start, out);
  out.clear();
  accumulate(stats, total_of(9000us), {1, 10, 100}, start + 400ms, out);
  stats.counters[static_cast<std::size_t>(Counter::mousemove_dispatches)] = 4;
  stats.counters[static_cast<std::size_t>(Counter::dfs_visits)] = 10;
  stats.timers[static_cast<std::size_t>(Timer::events)] = 9;
  stats.counters[static_cast<std::size_t>(Counter::total_dispatch_visits)] = 11;
  accumulate(stats, total_of(2000us), {1, 10, 100}, start + 1000ms, out);
  EXPECT_EQ(out,
            "[PROFILE 1s] frames=3 frame_us(avg/p50/p95/p99)=4000/2000/9000/9000\n"
            "  rebuild: 0us tot (0us/frame, visits=0)\n"
            "  animate: 0us tot (0us/frame, visits=0, ticking=0, returning_true=0)\n"
            "  layout:  12000us tot (4000us/frame, measure_visits=0, cache_hit=0, Button_layouts=0, "
            "text_measures=0[0us], grid_calls=0, grid_children=0, grid_estimated=0, grid_probe=0)\n"
            "  styles:  0us tot (0us/frame, calls=0, iter=0, rule_test=0)\n"
            "  dl:      0us tot (0us/frame, visits=0, culled=0, invisible=0, commands=300)\n"
            "  render:  0us tot (0us/frame, draws=3, verts=30)\n"
            "  events:  mousemove_dispatches=4 (9us tot, 2us/event, dfs_visits=10, avg_visits/event=2)\n"
            "  total_dispatch_visits=11\n");
  EXPECT_EQ(stats.frames, 0u);
  EXPECT_TRUE(stats.frame_totals.empty());
  EXPECT_EQ(stats.counters, Counters{});
  EXPECT_EQ(stats.window_start, start + 1000ms);
  EXPECT_TRUE(stats.first_frame_reported);
}

TEST(FrameReport, EmptyWindowAndSingleFrameGiveNeutralFigures) {
  PerfStats stats;
  std::string out;
  print_report(stats, Clock::time_point{}, out);
  EXPECT_EQ(out.substr(0, out.find('\n')), "[PROFILE 1s] frames=0 frame_us(avg/p50/p95/p99)=0/0/0/0");
  EXPECT_NE(out.find("mousemove_dispatches=0 (0us tot, 0us/event, dfs_visits=0, avg_visits/event=0)"),
            std::string::npos);
  out.clear();
  stats.frames = 1;
  stats.frame_totals = {1234};
  print_report(stats, Clock::time_point{}, out);
  EXPECT_EQ(out.substr(0, out.find('\n')), "[PROFILE 1s] frames=1 frame_us(avg/p50/p95/p99)=1234/1234/1234/1234");
}

TEST(FrameReport, AnObserverSeesEachRecordedFrameUntilItIsRemoved) {
  std::vector<std::uint64_t> renders;
  observe_frames([&](const FrameTimes& times, const FrameCounts& counts) {
    renders.push_back(micros_of(times.render) + counts.draws);
  });
  record_frame({0ns, 0ns, 0ns, 3000us}, {2, 0, 0});
  record_frame({0ns, 0ns, 0ns, 5000us}, {0, 0, 0});
  observe_frames({});
  record_frame({0ns, 0ns, 0ns, 7000us}, {0, 0, 0});
  EXPECT_EQ(renders, (std::vector<std::uint64_t>{3002, 5000}));
}

}  // namespace
}  // namespace qelt2::perf
