#include "qelt2/perf/frame_report.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <utility>

namespace qelt2::perf {
namespace {

std::uint64_t counter(const PerfStats& stats, Counter c) { return stats.counters[static_cast<std::size_t>(c)]; }
std::uint64_t timer(const PerfStats& stats, Timer t) { return stats.timers[static_cast<std::size_t>(t)]; }

struct FrameMicros {
  std::uint64_t rebuild, layout, dl, render, total;
};

FrameMicros micros(const FrameTimes& times) {
  return {micros_of(times.rebuild), micros_of(times.layout), micros_of(times.display_list), micros_of(times.render),
          micros_of(times.rebuild + times.layout + times.display_list + times.render)};
}

void append_first_frame(const PerfStats& s, const FrameMicros& us, const FrameCounts& counts, std::string& out) {
  using C = Counter;
  fmt::format_to(std::back_inserter(out),
                 "[PROFILE first-frame] rebuild={}us layout={}us dl={}us render={}us TOTAL={}us  draws={} verts={} "
                 "cmds={}\n",
                 us.rebuild, us.layout, us.dl, us.render, us.total, counts.draws, counts.vertices, counts.commands);
  fmt::format_to(std::back_inserter(out),
                 "[PROFILE first-frame]   measure_visits={} Button_layout={} text_measure={} measure_grid_calls={} "
                 "probe={} estimated={}\n",
                 counter(s, C::measure_visits), counter(s, C::button_measures), counter(s, C::text_measurements),
                 counter(s, C::grid_calls), counter(s, C::grid_probe), counter(s, C::grid_estimated));
  fmt::format_to(std::back_inserter(out),
                 "[PROFILE first-frame]   apply_styles_calls={} iter={} rule_test={}  dl_visits={} culled={} "
                 "invisible={}\n",
                 counter(s, C::styles_calls), counter(s, C::styles_iter), counter(s, C::rule_test),
                 counter(s, C::dl_visits), counter(s, C::dl_culled), counter(s, C::dl_invisible));
}

std::function<void(const FrameTimes&, const FrameCounts&)>& frame_observer() {
  thread_local std::function<void(const FrameTimes&, const FrameCounts&)> observer;
  return observer;
}

std::uint64_t percentile(const std::vector<std::uint64_t>& sorted, double p) {
  if (sorted.empty()) return 0;
  const std::size_t last = sorted.size() - 1;
  const auto index = static_cast<std::size_t>(std::round(p * static_cast<double>(last)));
  return sorted[std::min(index, last)];
}

}  // namespace

void print_report(PerfStats& s, std::chrono::steady_clock::time_point now, std::string& out) {
  using C = Counter;
  using T = Timer;
  const std::uint64_t frames = s.frames == 0 ? 1 : s.frames;
  std::sort(s.frame_totals.begin(), s.frame_totals.end());
  const std::uint64_t n = s.frame_totals.size();
  const std::uint64_t average =
      n == 0 ? 0 : std::accumulate(s.frame_totals.begin(), s.frame_totals.end(), std::uint64_t{0}) / n;
  const auto per_frame = [&](T t) { return timer(s, t) / frames; };
  const std::uint64_t moves = counter(s, C::mousemove_dispatches);
  const std::uint64_t per_move = moves == 0 ? 1 : moves;
  auto it = std::back_inserter(out);
  fmt::format_to(it, "[PROFILE 1s] frames={} frame_us(avg/p50/p95/p99)={}/{}/{}/{}\n", s.frames, average,
                 percentile(s.frame_totals, 0.5), percentile(s.frame_totals, 0.95), percentile(s.frame_totals, 0.99));
  fmt::format_to(it, "  rebuild: {}us tot ({}us/frame, visits={})\n", timer(s, T::rebuild), per_frame(T::rebuild),
                 counter(s, C::rebuild_visits));
  fmt::format_to(it, "  animate: {}us tot ({}us/frame, visits={}, ticking={}, returning_true={})\n",
                 timer(s, T::animate), per_frame(T::animate), counter(s, C::animate_visits),
                 counter(s, C::animate_ticking), counter(s, C::animate_returning_true));
  fmt::format_to(it,
                 "  layout:  {}us tot ({}us/frame, measure_visits={}, cache_hit={}, Button_layouts={}, "
                 "text_measures={}[{}us], grid_calls={}, grid_children={}, grid_estimated={}, grid_probe={})\n",
                 timer(s, T::layout), per_frame(T::layout), counter(s, C::measure_visits), counter(s, C::cache_hit),
                 counter(s, C::button_measures), counter(s, C::text_measurements), timer(s, T::text_measure),
                 counter(s, C::grid_calls), counter(s, C::grid_children), counter(s, C::grid_estimated),
                 counter(s, C::grid_probe));
  fmt::format_to(it, "  styles:  {}us tot ({}us/frame, calls={}, iter={}, rule_test={})\n", timer(s, T::styles),
                 per_frame(T::styles), counter(s, C::styles_calls), counter(s, C::styles_iter),
                 counter(s, C::rule_test));
  fmt::format_to(it, "  dl:      {}us tot ({}us/frame, visits={}, culled={}, invisible={}, commands={})\n",
                 timer(s, T::dl), per_frame(T::dl), counter(s, C::dl_visits), counter(s, C::dl_culled),
                 counter(s, C::dl_invisible), counter(s, C::cmds));
  fmt::format_to(it, "  render:  {}us tot ({}us/frame, draws={}, verts={})\n", timer(s, T::render),
                 per_frame(T::render), counter(s, C::draws), counter(s, C::verts));
  fmt::format_to(it,
                 "  events:  mousemove_dispatches={} ({}us tot, {}us/event, dfs_visits={}, avg_visits/event={})\n",
                 moves, timer(s, T::events), timer(s, T::events) / per_move, counter(s, C::dfs_visits),
                 counter(s, C::dfs_visits) / per_move);
  fmt::format_to(it, "  total_dispatch_visits={}\n", counter(s, C::total_dispatch_visits));

  s.frame_totals.clear();
  s.window_start = now;
  s.frames = 0;
  s.timers = {};
  s.counters = {};
}

void accumulate(PerfStats& s, const FrameTimes& times, const FrameCounts& counts,
                std::chrono::steady_clock::time_point now, std::string& out) {
  const FrameMicros us = micros(times);
  s.frames += 1;
  s.timers[static_cast<std::size_t>(Timer::rebuild)] += us.rebuild;
  s.timers[static_cast<std::size_t>(Timer::layout)] += us.layout;
  s.timers[static_cast<std::size_t>(Timer::dl)] += us.dl;
  s.timers[static_cast<std::size_t>(Timer::render)] += us.render;
  s.counters[static_cast<std::size_t>(Counter::draws)] += counts.draws;
  s.counters[static_cast<std::size_t>(Counter::verts)] += counts.vertices;
  s.counters[static_cast<std::size_t>(Counter::cmds)] += counts.commands;
  s.frame_totals.push_back(us.total);
  if (!s.first_frame_reported) {
    s.first_frame_reported = true;
    append_first_frame(s, us, counts, out);
  }
  if (!s.window_start) {
    s.window_start = now;
  } else if (now - *s.window_start >= std::chrono::seconds(1)) {
    print_report(s, now, out);
  }
}

void observe_frames(std::function<void(const FrameTimes&, const FrameCounts&)> observer) {
  frame_observer() = std::move(observer);
}

void record_frame(const FrameTimes& times, const FrameCounts& counts) {
  if (const auto& observer = frame_observer()) observer(times, counts);
  if (!enabled()) return;
  std::string out;
  accumulate(thread_stats(), times, counts, std::chrono::steady_clock::now(), out);
  // One write, so the report's lines stay together.
  if (!out.empty()) {
    std::fwrite(out.data(), 1, out.size(), stderr);
    std::fflush(stderr);
  }
}

}  // namespace qelt2::perf
